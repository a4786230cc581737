#pragma once

#include "report/core/PdfObjects.h"
#include "report/core/TrueTypeSubset.h"

#include <QHash>
#include <QRawFont>
#include <QString>

#include <memory>
#include <vector>

namespace qarvel::report {

// The fonts a PDF document draws with: each face is embedded once, as a composite font whose
// codes are the glyph numbers, holding only the glyphs the document used and a map back to the
// characters, so text can be searched and copied.
class PdfFonts {
public:
    explicit PdfFonts(PdfObjects& objects) : m_objects(objects) {}

    // The document's number for the face of a font (its resource name is /F<number>),
    // registered when new.
    int fontFor(const QRawFont& font);
    bool knows(int font, quint32 glyph) const {
        const std::vector<bool>& seen = m_faces[std::size_t(font)].seen;
        return glyph < seen.size() && seen[glyph];
    }
    // Records that the glyph was drawn for the text (one character, or the several a joined
    // glyph stands for).
    void use(int font, quint32 glyph, const QString& text);

    // The entries of the /Font resource dictionary.
    QByteArray resources() const;
    // Writes every face's objects; to be called once, after the last page.
    void writeAll();

private:
    struct Face {
        std::shared_ptr<const TrueTypeFont> program;
        int object = 0;
        std::vector<bool> seen;
        QHash<quint32, QString> text;
    };

    void write(const Face& face);

    PdfObjects& m_objects;
    QHash<QString, int> m_byKey;
    std::vector<Face> m_faces;
};

} // namespace qarvel::report
