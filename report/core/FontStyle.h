#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace qarvel::report {

// The font of a printed text. Liberation Sans is metric-compatible with Arial, so layouts
// paginate the same on every machine.
struct FontStyle {
    static constexpr const char* kDefaultFamily = "Liberation Sans";

    QString family = QString::fromLatin1(kDefaultFamily);
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    QFont toFont() const;

    friend bool operator==(const FontStyle& a, const FontStyle& b) {
        return a.family == b.family && a.pointSize == b.pointSize && a.bold == b.bold &&
               a.italic == b.italic && a.underline == b.underline && a.color == b.color;
    }
    friend bool operator!=(const FontStyle& a, const FontStyle& b) { return !(a == b); }
};

} // namespace qarvel::report
