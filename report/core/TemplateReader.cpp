/*
 * Turns the bytes of a template file into a ReportLayout, refusing anything malformed with a
 * ReportError instead of guessing. load reads the file under a size cap, fromJson parses the JSON
 * and checks the format marker and version, then Reader walks page, body, groups, bands and items,
 * recursing into regions and sub-reports. Every Reader helper treats a missing key as its fallback
 * but fails on a key of the wrong type or out of range, so only absent keys take defaults. Nesting
 * depth is bounded, and cross-references such as group bands and variable resets are checked once
 * a body is fully read.
 */
#include "report/core/TemplateFile.h"

#include "report/core/ReportError.h"
#include "report/core/TemplateNames.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace qarvel::report {

namespace {

// The value the root's "format" key must equal; fromJson also searches raw bytes for it to tell a
// damaged template from some other file.
constexpr const char* kFormat = "QARVEL-RTM";
// A layout is tens of kilobytes, a few hundred with pictures.
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;
// Region children and sub-report bodies are read one level deeper, and both readBody and readItem
// check it, so deep nesting ends in a message instead of exhausting the stack through recursion.
constexpr int kMaxDepth = 32;
// Upper bound for page sizes, band heights, item sizes, and the magnitude of item positions.
constexpr double kMaxLength = 10000; // millimetres

QString notATemplate(const QString& source) {
    return QStringLiteral("O arquivo \"%1\" não é um modelo de relatório.").arg(source);
}

// Reads the JSON tree into a layout, checking every value on the way.
class Reader {
public:
    explicit Reader(const QString& source) : m_source(source) {}

    // A missing "page" or "body" yields an empty object, so that part takes all its defaults.
    ReportLayout read(const QJsonObject& root) {
        ReportLayout layout;
        layout.page = readPage(object(root, "page", QStringLiteral("o modelo")));
        layout.body = readBody(object(root, "body", QStringLiteral("o modelo")), 0, false);
        return layout;
    }

private:
    // Marked noreturn so helpers can call it on a bad value and skip returning anything
    // afterwards.
    [[noreturn]] void fail(const QString& detail) const {
        throw ReportError(QStringLiteral("O modelo de relatório \"%1\" está danificado: %2")
                              .arg(m_source, detail));
    }
    // Keys this format does not know are refused: a misspelt key would otherwise drop what it
    // holds without a word (a region's items, say).
    void knownKeys(const QJsonObject& o, std::initializer_list<const char*> known,
                   const QString& where) const {
        // Keys compare exactly, so "Name" is refused where only "name" is known.
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            const QString key = it.key();
            const bool found = std::any_of(known.begin(), known.end(), [&key](const char* k) {
                return key == QLatin1String(k);
            });
            if (!found)
                fail(QStringLiteral("%1 tem a chave desconhecida \"%2\".").arg(where, key));
        }
    }
    [[noreturn]] void invalid(const QString& where, const char* key) const {
        fail(QStringLiteral("%1 tem um valor inválido em \"%2\".")
                 .arg(where, QString::fromLatin1(key)));
    }

    // JSON null is not undefined, so "key": null fails here instead of taking the fallback.
    QJsonObject object(const QJsonObject& o, const char* key, const QString& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return QJsonObject();
        if (!v.isObject())
            invalid(where, key);
        return v.toObject();
    }
    QJsonArray array(const QJsonObject& o, const char* key, const QString& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return QJsonArray();
        if (!v.isArray())
            invalid(where, key);
        return v.toArray();
    }
    double number(const QJsonObject& o, const char* key, double fallback, double min, double max,
                  const QString& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !std::isfinite(d) || d < min || d > max)
            invalid(where, key);
        return d;
    }
    bool boolean(const QJsonObject& o, const char* key, bool fallback, const QString& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            invalid(where, key);
        return v.toBool();
    }
    QString text(const QJsonObject& o, const char* key, const QString& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return QString();
        if (!v.isString())
            invalid(where, key);
        return v.toString();
    }
    // A non-string gives an empty name and thus an invalid colour; both cases fail. Names QColor
    // accepts, such as "#ff0000" or "red", pass.
    QColor color(const QJsonObject& o, const char* key, const QColor& fallback,
                 const QString& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        const QColor c(v.toString());
        if (!v.isString() || !c.isValid())
            invalid(where, key);
        return c;
    }
    // The fallback is only used when the key is absent; a present but unknown name fails rather
    // than falling back.
    template <typename E>
    E enumeration(const QJsonObject& o, const char* key, E fallback, const QString& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        E value = fallback;
        if (!v.isString() || !parseName(v.toString(), value))
            invalid(where, key);
        return value;
    }

    PageSetup readPage(const QJsonObject& o) const {
        const QString where = QStringLiteral("a página");
        PageSetup page;
        page.paper = enumeration(o, "paper", page.paper, where);
        page.orientation = enumeration(o, "orientation", page.orientation, where);
        // Width and height are only read for custom paper, defaulting to 210 by 297; for other
        // papers they are ignored.
        if (page.paper == Paper::Custom) {
            page.customSize = QSizeF(number(o, "width", 210, 10, kMaxLength, where),
                                     number(o, "height", 297, 10, kMaxLength, where));
        }
        const QJsonObject m = object(o, "margins", where);
        page.margins = QMarginsF(number(m, "left", page.margins.left(), 0, 1000, where),
                                 number(m, "top", page.margins.top(), 0, 1000, where),
                                 number(m, "right", page.margins.right(), 0, 1000, where),
                                 number(m, "bottom", page.margins.bottom(), 0, 1000, where));
        // Margins are checked against the page size that pageSize() reports; with a width of 100,
        // left and right margins of 50 each leave nothing and fail.
        const QSizeF size = page.pageSize();
        if (page.margins.left() + page.margins.right() >= size.width() ||
            page.margins.top() + page.margins.bottom() >= size.height()) {
            fail(QStringLiteral("as margens não deixam espaço na página."));
        }
        return page;
    }

    // The body object itself gets no known-key check; only its groups, bands and items do.
    ReportBody readBody(const QJsonObject& o, int depth, bool isSubReport) const {
        if (depth > kMaxDepth)
            fail(QStringLiteral("há sub-relatórios e regiões aninhados demais."));
        const QString where =
            isSubReport ? QStringLiteral("um sub-relatório") : QStringLiteral("o relatório");
        ReportBody body;
        body.pipeline = text(o, "pipeline", where);
        QSet<QString> groupNames;
        for (const QJsonValue& value : array(o, "groups", where)) {
            if (!value.isObject())
                invalid(where, "groups");
            const QJsonObject g = value.toObject();
            Group group;
            group.name = text(g, "name", where);
            // Built before the name is validated so type errors in a group's fields already name
            // it.
            const QString groupWhere = QStringLiteral("o grupo \"%1\"").arg(group.name);
            knownKeys(g, {"name", "field", "keepTogether", "newPage", "reprintHeader"}, groupWhere);
            group.field = text(g, "field", groupWhere);
            group.keepTogether = boolean(g, "keepTogether", false, groupWhere);
            group.newPage = boolean(g, "newPage", false, groupWhere);
            group.reprintHeader = boolean(g, "reprintHeader", false, groupWhere);
            // Names are case-sensitive here, so "Total" and "total" count as two groups.
            if (group.name.isEmpty() || groupNames.contains(group.name))
                fail(QStringLiteral("%1 tem grupos sem nome ou com nomes repetidos.").arg(where));
            if (group.field.isEmpty())
                fail(QStringLiteral("%1 não tem campo de quebra.").arg(groupWhere));
            groupNames.insert(group.name);
            body.groups.push_back(group);
        }
        for (const QJsonValue& value : array(o, "bands", where)) {
            if (!value.isObject())
                invalid(where, "bands");
            body.bands.push_back(readBand(value.toObject(), depth));
        }
        // Runs on all bands at once because a group band may precede or follow any other; sorting
        // happens only after the set is known to be valid.
        checkBands(body, isSubReport, where);
        body.sortBands();
        return body;
    }

    // Each body is checked on its own: group bands and group resets must name groups declared in
    // this same body, not in a parent.
    void checkBands(const ReportBody& body, bool isSubReport, const QString& where) const {
        QSet<QString> seen;
        for (const Band& band : body.bands) {
            const bool groupBand =
                band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter;
            if (groupBand && !body.group(band.group)) {
                fail(QStringLiteral("a faixa \"%1\" pertence ao grupo \"%2\", que não existe.")
                         .arg(band.name, band.group));
            }
            if (isSubReport &&
                (band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter)) {
                fail(QStringLiteral("um sub-relatório não tem cabeçalho nem rodapé de página."));
            }
            // Non-group bands ignore their group field in the key, so two detail bands collide as
            // "detail/", while "groupHeader/a" and "groupHeader/b" are both allowed.
            const QString key = nameOf(band.kind) + u'/' + (groupBand ? band.group : QString());
            if (seen.contains(key))
                fail(QStringLiteral("%1 tem a mesma faixa mais de uma vez.").arg(where));
            seen.insert(key);
        }
        // A variable whose reset is not Group may name any resetGroup; it is not looked up.
        body.forEachItem([&](const Item& item) {
            if (item.kind == ItemKind::Variable && item.reset == ResetScope::Group &&
                !body.group(item.resetGroup)) {
                fail(QStringLiteral("a variável \"%1\" reinicia no grupo \"%2\", que não existe.")
                         .arg(item.name, item.resetGroup));
            }
        });
    }

    // The name is read before the key check so the error message can name the band.
    Band readBand(const QJsonObject& o, int depth) const {
        Band band;
        band.name = text(o, "name", QStringLiteral("uma faixa"));
        const QString where = QStringLiteral("a faixa \"%1\"").arg(band.name);
        knownKeys(o, {"kind", "name", "group", "height", "visible", "newPage", "items"}, where);
        // Required explicitly because enumeration() would otherwise give the default kind silently
        // when the key is absent.
        if (!o.contains(QLatin1String("kind")))
            invalid(where, "kind");
        band.kind = enumeration(o, "kind", band.kind, where);
        band.group = text(o, "group", where);
        band.height = number(o, "height", band.height, 0, kMaxLength, where);
        // Defaults to visible regardless of Band's own initial value.
        band.visible = boolean(o, "visible", true, where);
        band.newPage = boolean(o, "newPage", false, where);
        for (const QJsonValue& value : array(o, "items", where)) {
            if (!value.isObject())
                invalid(where, "items");
            band.items.push_back(readItem(value.toObject(), depth));
        }
        return band;
    }

    void readOutline(const QJsonObject& o, Item& item, const QString& where) const {
        item.penWidth = number(o, "penWidth", item.penWidth, 0, 100, where);
        item.penColor = color(o, "penColor", item.penColor, where);
        // Unlike the pen colour, an absent fill falls back to an invalid QColor, not to the Item
        // default.
        item.fillColor = color(o, "fillColor", QColor(), where);
    }

    Item readItem(const QJsonObject& o, int depth) const {
        if (depth > kMaxDepth)
            fail(QStringLiteral("há sub-relatórios e regiões aninhados demais."));
        Item item;
        item.name = text(o, "name", QStringLiteral("um item"));
        const QString where = QStringLiteral("o item \"%1\"").arg(item.name);
        knownKeys(o, {"kind",        "name",           "x",        "y",
                      "width",       "height",         "visible",  "font",
                      "alignment",   "text",           "pipeline", "field",
                      "format",      "blankWhenZero",  "stretch",  "calc",
                      "reset",       "resetGroup",     "variable", "shape",
                      "position",    "penWidth",       "penColor", "fillColor",
                      "keepAspect",  "image",          "items",    "masterField",
                      "detailField", "printWhenEmpty", "report"},
                  where);
        if (!o.contains(QLatin1String("kind")))
            invalid(where, "kind");
        item.kind = enumeration(o, "kind", item.kind, where);
        // Positions may be negative, down to -kMaxLength; sizes fall back to the Item defaults
        // when absent.
        item.geometry = QRectF(number(o, "x", 0, -kMaxLength, kMaxLength, where),
                               number(o, "y", 0, -kMaxLength, kMaxLength, where),
                               number(o, "width", item.geometry.width(), 0, kMaxLength, where),
                               number(o, "height", item.geometry.height(), 0, kMaxLength, where));
        item.visible = boolean(o, "visible", true, where);
        // Font and alignment are parsed only for text items; for other kinds the "font" key passes
        // the key check but its contents are never inspected.
        if (item.isText()) {
            const QJsonObject f = object(o, "font", where);
            knownKeys(f, {"family", "size", "bold", "italic", "underline", "color"}, where);
            // text() would return an empty string for a missing family, so presence is tested
            // first to keep the default.
            item.font.family =
                f.contains(QLatin1String("family")) ? text(f, "family", where) : item.font.family;
            item.font.pointSize = number(f, "size", item.font.pointSize, 0.5, 1000, where);
            item.font.bold = boolean(f, "bold", false, where);
            item.font.italic = boolean(f, "italic", false, where);
            item.font.underline = boolean(f, "underline", false, where);
            item.font.color = color(f, "color", item.font.color, where);
            item.alignment = enumeration(o, "alignment", item.alignment, where);
        }
        // Every remaining property is read whatever the kind, so a bad value fails even on an item
        // that never uses it.
        item.text = text(o, "text", where);
        item.pipeline = text(o, "pipeline", where);
        item.field = text(o, "field", where);
        item.displayFormat = text(o, "format", where);
        item.blankWhenZero = boolean(o, "blankWhenZero", false, where);
        item.stretch = boolean(o, "stretch", false, where);
        item.calc = enumeration(o, "calc", item.calc, where);
        item.reset = enumeration(o, "reset", item.reset, where);
        item.resetGroup = text(o, "resetGroup", where);
        item.systemVariable = enumeration(o, "variable", item.systemVariable, where);
        item.shape = enumeration(o, "shape", item.shape, where);
        item.linePosition = enumeration(o, "position", item.linePosition, where);
        readOutline(o, item, where);
        item.keepAspect = boolean(o, "keepAspect", true, where);

        switch (item.kind) {
        case ItemKind::Image: {
            const QString encoded = text(o, "image", where);
            item.image = QByteArray::fromBase64(encoded.toLatin1());
            // An empty string is accepted as no image; a non-empty one must decode into bytes
            // QImage can load.
            if (!encoded.isEmpty() && QImage::fromData(item.image).isNull())
                fail(QStringLiteral("a imagem de %1 não pode ser lida.").arg(where));
            break;
        }
        case ItemKind::Region:
            for (const QJsonValue& value : array(o, "items", where)) {
                if (!value.isObject())
                    invalid(where, "items");
                // One level deeper, so a region chain longer than kMaxDepth fails.
                item.children.push_back(readItem(value.toObject(), depth + 1));
            }
            break;
        case ItemKind::SubReport:
            item.masterField = text(o, "masterField", where);
            item.detailField = text(o, "detailField", where);
            item.printWhenEmpty = boolean(o, "printWhenEmpty", false, where);
            // A missing "report" reads as an empty object and so yields an empty body with no
            // bands, which passes checkBands.
            item.subReport = CopyPtr<ReportBody>(std::make_unique<ReportBody>(
                readBody(object(o, "report", where), depth + 1, true)));
            break;
        default:
            break;
        }
        return item;
    }

    QString m_source;
};

} // namespace

// Order matters: JSON syntax, then the object and format marker, then the version, and only then
// the layout, so each failure gets the most specific message.
ReportLayout TemplateFile::fromJson(const QByteArray& json, const QString& source) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        // Ours but cut short or damaged, or something else altogether. Keys are written in
        // alphabetical order, so a file cut short may hold the bands but not the format.
        if (json.trimmed().startsWith('{') &&
            (json.contains(kFormat) || json.contains("\"bands\""))) {
            throw ReportError(
                QStringLiteral("O modelo de relatório \"%1\" está danificado ou incompleto.")
                    .arg(source));
        }
        throw ReportError(notATemplate(source));
    }
    // object() on a non-object document is empty, but the isObject test is what refuses a
    // top-level array.
    const QJsonObject root = document.object();
    if (!document.isObject() ||
        root.value(QLatin1String("format")).toString() != QLatin1String(kFormat))
        throw ReportError(notATemplate(source));
    const QJsonValue version = root.value(QLatin1String("version"));
    // The version must be a JSON number equal to kVersion; 1.0 passes, the string "1" fails and is
    // shown as unknown, and 2 is shown as "2".
    if (!version.isDouble() || version.toDouble() != kVersion) {
        const QString shown = version.isDouble() ? QString::number(version.toDouble())
                                                 : QStringLiteral("desconhecida");
        throw ReportError(QStringLiteral("O modelo de relatório \"%1\" é da versão %2, que este "
                                         "programa não sabe ler.")
                              .arg(source, shown));
    }
    return Reader(source).read(root);
}

// Paths may name Qt resources because QFile opens those too.
ReportLayout TemplateFile::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ReportError(QStringLiteral("Não foi possível ler o modelo de relatório \"%1\": %2")
                              .arg(path, file.errorString()));
    }
    // Checked before readAll so an oversized file is never loaded into memory.
    if (file.size() > kMaxFileSize) {
        // Whole megabytes by integer division: a file of 9.5 MB is reported as 9 against the limit
        // of 8.
        throw ReportError(QStringLiteral("O modelo de relatório \"%1\" tem %2 MB, mais que o "
                                         "limite de %3 MB, e não foi lido.")
                              .arg(path)
                              .arg(file.size() / (1024 * 1024))
                              .arg(kMaxFileSize / (1024 * 1024)));
    }
    return fromJson(file.readAll(), path);
}

} // namespace qarvel::report
