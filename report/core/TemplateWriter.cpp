/*
 * Turns a ReportLayout into indented JSON and writes it to disk. toJson puts a format tag and
 * kVersion at the root, then the page from writePage and the body from writeBody. writeBody calls
 * writeBand for each band, and writeBand calls writeItem for each item. writeItem calls itself for
 * region children and calls writeBody again for sub-reports, so any depth of nesting is written.
 * Each item kind writes only the keys it uses, and optional keys are left out instead of being
 * written empty. save writes through QSaveFile, so the target file is replaced only after a
 * complete write succeeds.
 */
#include "report/core/TemplateFile.h"

#include "report/core/ReportError.h"
#include "report/core/TemplateNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace qarvel::report {

namespace {

// Declared ahead because writeItem needs it for sub-reports, while writeBody is defined after
// writeItem and writeBand; the two functions call each other.
QJsonObject writeBody(const ReportBody& body);

QJsonObject writeFont(const FontStyle& font) {
    QJsonObject o;
    o["family"] = font.family;
    o["size"] = font.pointSize;
    o["bold"] = font.bold;
    o["italic"] = font.italic;
    o["underline"] = font.underline;
    // QColor::name() gives the "#rrggbb" form, so no alpha channel is stored.
    o["color"] = font.color.name();
    return o;
}

void writeOutline(QJsonObject& o, const Item& item) {
    o["penWidth"] = item.penWidth;
    o["penColor"] = item.penColor.name();
    // The fill colour is written only when it is valid, so a missing "fillColor" key is what an
    // invalid colour becomes.
    if (item.fillColor.isValid())
        o["fillColor"] = item.fillColor.name();
}

QJsonObject writeItem(const Item& item) {
    QJsonObject o;
    o["kind"] = nameOf(item.kind);
    o["name"] = item.name;
    o["x"] = item.geometry.x();
    o["y"] = item.geometry.y();
    o["width"] = item.geometry.width();
    o["height"] = item.geometry.height();
    o["visible"] = item.visible;
    // Only items whose isText() is true carry font and alignment; shapes, lines and images write
    // neither.
    if (item.isText()) {
        o["font"] = writeFont(item.font);
        o["alignment"] = nameOf(item.alignment);
    }
    // Several kinds share key names ("text", "field", "format", "stretch"), but each case writes
    // only the keys its kind uses.
    switch (item.kind) {
    case ItemKind::Label:
        o["text"] = item.text;
        break;
    case ItemKind::Memo:
        o["text"] = item.text;
        o["stretch"] = item.stretch;
        break;
    case ItemKind::DataText:
    case ItemKind::DataMemo:
        // An empty pipeline is left out rather than written as "".
        if (!item.pipeline.isEmpty())
            o["pipeline"] = item.pipeline;
        o["field"] = item.field;
        o["format"] = item.displayFormat;
        o["blankWhenZero"] = item.blankWhenZero;
        if (item.kind == ItemKind::DataMemo)
            o["stretch"] = item.stretch;
        break;
    case ItemKind::Variable:
        o["field"] = item.field;
        o["format"] = item.displayFormat;
        o["blankWhenZero"] = item.blankWhenZero;
        o["calc"] = nameOf(item.calc);
        o["reset"] = nameOf(item.reset);
        // The group name matters only for group-scoped resets, so it is absent for every other
        // scope.
        if (item.reset == ResetScope::Group)
            o["resetGroup"] = item.resetGroup;
        break;
    case ItemKind::SystemVariable:
        o["variable"] = nameOf(item.systemVariable);
        o["format"] = item.displayFormat;
        break;
    case ItemKind::Line:
        o["position"] = nameOf(item.linePosition);
        writeOutline(o, item);
        break;
    case ItemKind::Shape:
        o["shape"] = nameOf(item.shape);
        writeOutline(o, item);
        break;
    case ItemKind::Image:
        // JSON holds no raw bytes, so the image goes in as Base64 text; Latin-1 is enough because
        // Base64 output is plain ASCII.
        o["image"] = QString::fromLatin1(item.image.toBase64());
        o["keepAspect"] = item.keepAspect;
        break;
    // Children are written by recursive writeItem calls, so regions inside regions nest to any
    // depth in the "items" array.
    case ItemKind::Region: {
        writeOutline(o, item);
        QJsonArray children;
        for (const Item& child : item.children)
            children.append(writeItem(child));
        o["items"] = children;
        break;
    }
    case ItemKind::SubReport:
        o["masterField"] = item.masterField;
        o["detailField"] = item.detailField;
        o["printWhenEmpty"] = item.printWhenEmpty;
        // A sub-report with no body still gets a "report" key, holding the output for a default
        // ReportBody, so this kind always has the key.
        o["report"] = item.subReport ? writeBody(*item.subReport) : writeBody(ReportBody());
        break;
    }
    return o;
}

QJsonObject writeBand(const Band& band) {
    QJsonObject o;
    o["kind"] = nameOf(band.kind);
    o["name"] = band.name;
    // Only group header and footer bands name their group.
    if (band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter)
        o["group"] = band.group;
    o["height"] = band.height;
    o["visible"] = band.visible;
    o["newPage"] = band.newPage;
    QJsonArray items;
    for (const Item& item : band.items)
        items.append(writeItem(item));
    o["items"] = items;
    return o;
}

QJsonObject writeBody(const ReportBody& body) {
    QJsonObject o;
    o["pipeline"] = body.pipeline;
    QJsonArray groups;
    // Groups are written in the order of body.groups, and each group becomes a flat object of its
    // five settings.
    for (const Group& group : body.groups) {
        QJsonObject g;
        g["name"] = group.name;
        g["field"] = group.field;
        g["keepTogether"] = group.keepTogether;
        g["newPage"] = group.newPage;
        g["reprintHeader"] = group.reprintHeader;
        groups.append(g);
    }
    o["groups"] = groups;
    QJsonArray bands;
    for (const Band& band : body.bands)
        bands.append(writeBand(band));
    o["bands"] = bands;
    return o;
}

QJsonObject writePage(const PageSetup& page) {
    QJsonObject o;
    o["paper"] = nameOf(page.paper);
    o["orientation"] = nameOf(page.orientation);
    // Width and height are written only for custom paper; other paper kinds store just their name.
    if (page.paper == Paper::Custom) {
        o["width"] = page.customSize.width();
        o["height"] = page.customSize.height();
    }
    QJsonObject margins;
    margins["left"] = page.margins.left();
    margins["top"] = page.margins.top();
    margins["right"] = page.margins.right();
    margins["bottom"] = page.margins.bottom();
    o["margins"] = margins;
    return o;
}

} // namespace

// The root holds four keys: "format", "version", "page" and "body".
QByteArray TemplateFile::toJson(const ReportLayout& layout) {
    QJsonObject root;
    root["format"] = QStringLiteral("QARVEL-RTM");
    root["version"] = kVersion;
    root["page"] = writePage(layout.page);
    root["body"] = writeBody(layout.body);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void TemplateFile::save(const ReportLayout& layout, const QString& path) {
    const QByteArray json = toJson(layout);
    QSaveFile file(path);
    // The checks short-circuit in order: open, write the full byte count, then commit. QSaveFile
    // writes to a temporary file and replaces the target only on commit, so after any failure the
    // old file is left as it was. The exception carries the path and QSaveFile's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        throw ReportError(QStringLiteral("Não foi possível gravar o modelo de relatório \"%1\": %2")
                              .arg(path, file.errorString()));
    }
}

} // namespace qarvel::report
