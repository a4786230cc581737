/*
 * Builds the report items, bands, layouts and data sources that the report tests share. The item
 * factories each fill one default-constructed Item, and band wraps a list of them with a kind, a
 * height and an optional group name. listLayout and richLayout assemble these into ReportLayout
 * values: richLayout starts from listLayout, and addGroup extends a layout in place. Each builder
 * that adds bands to a body calls sortBands afterwards, so bands can be pushed in any order.
 * listSource supplies matching rows for the "lista" pipeline, and pageTexts flattens a laid-out
 * PageSet into one string per page.
 */
#include "tests/report/ReportBuilders.h"

#include <QBuffer>
#include <QImage>

namespace qarvel::test {

using namespace qarvel::report;

// Sets only kind, name, text and geometry. Font, alignment and every other field keep Item's
// defaults.
Item label(const QString& name, const QString& text, const QRectF& geometry) {
    Item item;
    item.kind = ItemKind::Label;
    item.name = name;
    item.text = text;
    item.geometry = geometry;
    return item;
}

// Binds the item to a field name instead of fixed text. `format` goes straight into displayFormat,
// so the empty default leaves displayFormat empty.
Item dataText(const QString& name, const QString& field, const QRectF& geometry,
              const QString& format) {
    Item item;
    item.kind = ItemKind::DataText;
    item.name = name;
    item.field = field;
    item.geometry = geometry;
    item.displayFormat = format;
    return item;
}

// Callers here pass an empty QString as `group` for the Report and Page scopes, and the group's
// own name for ResetScope::Group.
Item sumOf(const QString& name, const QString& field, ResetScope reset, const QString& group,
           const QRectF& geometry) {
    Item item;
    item.kind = ItemKind::Variable;
    item.name = name;
    item.field = field;
    item.calc = VariableCalc::Sum;
    item.reset = reset;
    item.resetGroup = group;
    item.geometry = geometry;
    // This is a positive;negative pattern. With the separators the tests expect, a sum of 123456
    // cents prints as 1.234,56 and -125 cents as -1,25.
    item.displayFormat = QStringLiteral("#,0.00;-#,0.00");
    item.alignment = TextAlignment::Right;
    return item;
}

Item systemVariable(const QString& name, SystemVariableKind kind, const QRectF& geometry) {
    Item item;
    item.kind = ItemKind::SystemVariable;
    item.name = name;
    item.systemVariable = kind;
    item.geometry = geometry;
    return item;
}

// `items` is taken by value and moved into the band, so a braced list of temporaries is not copied
// a second time. `group` ties a group header or footer to its Group by name and stays empty for
// other kinds.
Band band(BandKind kind, const QString& name, double height, std::vector<Item> items,
          const QString& group) {
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.items = std::move(items);
    b.group = group;
    return b;
}

// The result of Money::parse is dereferenced directly, so `text` must be something it accepts,
// such as the whole numbers RichData passes.
QVariant money(const char* text) {
    return QVariant::fromValue(*format::Money::parse(QString::fromLatin1(text)));
}

ReportLayout listLayout() {
    ReportLayout layout;
    layout.page.paper = Paper::A4;
    layout.page.margins = QMarginsF(10, 10, 10, 10);
    // Any Report using this layout must register a data source under exactly this name, as
    // ListReport and RichData do.
    layout.body.pipeline = QStringLiteral("lista");
    auto& bands = layout.body.bands;
    bands.push_back(band(
        BandKind::PageHeader, QStringLiteral("bandHeader"), 10,
        {label(QStringLiteral("lblHeader"), QStringLiteral("CABEÇALHO"), QRectF(0, 0, 100, 5))}));
    // Built outside the band list so its right alignment can be set before it is copied in.
    Item value = dataText(QStringLiteral("detValor"), QStringLiteral("VALOR"), QRectF(30, 0, 40, 4),
                          QStringLiteral("#,0.00;-#,0.00"));
    value.alignment = TextAlignment::Right;
    // The "00000" format pads FICHA to five digits, so row 1 prints as 00001 in RoutinesTest.
    bands.push_back(band(BandKind::Detail, QStringLiteral("bandDetail"), 5,
                         {dataText(QStringLiteral("detFicha"), QStringLiteral("FICHA"),
                                   QRectF(0, 0, 20, 4), QStringLiteral("00000")),
                          value}));
    // The grand total resets only per report. With the ListReport rows it is 1.234,56 - 1,25 +
    // 1.000.000,00 = 1.001.233,31.
    bands.push_back(
        band(BandKind::Summary, QStringLiteral("bandSummary"), 6,
             {label(QStringLiteral("lblGeral"), QStringLiteral("TOTAL GERAL"), QRectF(0, 0, 30, 4)),
              sumOf(QStringLiteral("sumGeral"), QStringLiteral("VALOR"), ResetScope::Report,
                    QString(), QRectF(30, 0, 40, 4))}));
    // varPageSum resets with each page, so it totals only the detail rows printed on that page.
    bands.push_back(band(BandKind::PageFooter, QStringLiteral("bandFooter"), 8,
                         {systemVariable(QStringLiteral("sysPage"), SystemVariableKind::PageNofM,
                                         QRectF(150, 2, 40, 4)),
                          sumOf(QStringLiteral("varPageSum"), QStringLiteral("VALOR"),
                                ResetScope::Page, QString(), QRectF(30, 2, 40, 4))}));
    // Bands were pushed header, detail, summary, footer; sortBands puts them into whatever order
    // the body requires.
    layout.body.sortBands();
    return layout;
}

// `name` derives every other name. addGroup(layout, "gOrgao", "ORGAO") adds bands header_gOrgao
// and footer_gOrgao holding hdrgOrgao and sumgOrgao. Both bands carry `name` as their group, and
// the sum resets on that group, which the template reader requires to exist.
void addGroup(ReportLayout& layout, const QString& name, const QString& field, bool keepTogether) {
    Group group;
    group.name = name;
    group.field = field;
    group.keepTogether = keepTogether;
    // Groups are appended in call order, which is what makes the index-based tweaks in richLayout
    // refer to the intended group.
    layout.body.groups.push_back(group);
    layout.body.bands.push_back(
        band(BandKind::GroupHeader, QStringLiteral("header_") + name, 6,
             {dataText(QStringLiteral("hdr") + name, field, QRectF(0, 0, 60, 4))}, name));
    layout.body.bands.push_back(band(BandKind::GroupFooter, QStringLiteral("footer_") + name, 6,
                                     {sumOf(QStringLiteral("sum") + name, QStringLiteral("VALOR"),
                                            ResetScope::Group, name, QRectF(30, 0, 40, 4))},
                                     name));
    // Re-sorting is needed because the new group bands were appended after the existing page
    // footer.
    layout.body.sortBands();
}

// The column list must stay in the same order as the values appended per row. orgao and unidade
// are decoded as UTF-8, so "01 CÂMARA" keeps its accent, and cents become Money through fromCents,
// turning 123456 into 1.234,56.
MemoryDataSource listSource(const std::vector<ListRow>& rows) {
    MemoryDataSource source({QStringLiteral("ORGAO"), QStringLiteral("UNIDADE"),
                             QStringLiteral("FICHA"), QStringLiteral("VALOR")});
    for (const ListRow& row : rows) {
        source.append({QString::fromUtf8(row.orgao), QString::fromUtf8(row.unidade), row.ficha,
                       QVariant::fromValue(format::Money::fromCents(row.cents))});
    }
    return source;
}

ReportLayout richLayout() {
    ReportLayout layout = listLayout();
    layout.page.paper = Paper::Letter;
    layout.page.orientation = Orientation::Landscape;
    layout.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    // gOrgao is added first, so it is groups[0] and gUnidade is groups[1] below.
    addGroup(layout, QStringLiteral("gOrgao"), QStringLiteral("ORGAO"), true);
    addGroup(layout, QStringLiteral("gUnidade"), QStringLiteral("UNIDADE"));
    layout.body.groups[1].reprintHeader = true;
    layout.body.groups[0].newPage = true;

    // The title band starts empty, and each item is configured in full before being pushed into
    // it.
    Band title = band(BandKind::Title, QStringLiteral("bandTitle"), 20, {});
    // The embedded double quote and the accented letter give the JSON writer a string that needs
    // escaping, and the round trip must bring it back unchanged.
    Item heading = label(QStringLiteral("lblTitulo"), QStringLiteral("DEMONSTRATIVO \"Ç\""),
                         QRectF(0, 0, 120, 6));
    heading.font.pointSize = 12.5;
    heading.font.bold = true;
    heading.font.italic = true;
    heading.font.underline = true;
    heading.font.color = QColor(QStringLiteral("#102030"));
    heading.alignment = TextAlignment::Center;
    title.items.push_back(heading);
    // The newline in the memo text and the stretch flag both have to survive a save and load.
    Item memo;
    memo.kind = ItemKind::Memo;
    memo.name = QStringLiteral("memoNota");
    memo.text = QStringLiteral("linha 1\nlinha 2");
    memo.stretch = true;
    memo.geometry = QRectF(0, 8, 80, 4);
    title.items.push_back(memo);
    Item line;
    line.kind = ItemKind::Line;
    line.name = QStringLiteral("linha");
    line.linePosition = LinePosition::Bottom;
    line.penWidth = 1.5;
    line.penColor = QColor(Qt::red);
    line.geometry = QRectF(0, 14, 260, 2);
    title.items.push_back(line);
    Item shape;
    shape.kind = ItemKind::Shape;
    shape.name = QStringLiteral("caixa");
    shape.shape = ShapeKind::RoundedRectangle;
    shape.fillColor = QColor(QStringLiteral("#eeeeee"));
    shape.geometry = QRectF(200, 0, 50, 12);
    title.items.push_back(shape);
    // The item stores encoded PNG bytes, not a QImage. The QBuffer writes into image.image, so it
    // must be opened for writing before save. The 20 by 10 box has the same 2:1 ratio as the 4 by
    // 2 pixels.
    Item image;
    image.kind = ItemKind::Image;
    image.name = QStringLiteral("brasao");
    QImage pixels(4, 2, QImage::Format_RGB32);
    pixels.fill(Qt::blue);
    QBuffer buffer(&image.image);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, "PNG");
    image.keepAspect = false;
    image.geometry = QRectF(130, 0, 20, 10);
    title.items.push_back(image);
    layout.body.bands.push_back(title);

    // findBand returns a pointer that is dereferenced unchecked. This relies on listLayout having
    // created bandSummary; the same holds for footer_gOrgao, bandFooter and bandHeader below.
    Band* summary = layout.findBand(QStringLiteral("bandSummary"));
    summary->newPage = true;
    summary->height = 40;
    // The region is invisible with a zero pen, and it holds a child that reads from the separate
    // "assinatura" pipeline instead of "lista".
    Item region;
    region.kind = ItemKind::Region;
    region.name = QStringLiteral("ppRegionESQ");
    region.visible = false;
    region.penWidth = 0;
    region.geometry = QRectF(0, 10, 80, 20);
    Item signer = dataText(QStringLiteral("NOME_ESQUERDA"), QStringLiteral("NOME_ESQUERDA"),
                           QRectF(0, 2, 80, 4));
    signer.pipeline = QStringLiteral("assinatura");
    region.children.push_back(signer);
    summary->items.push_back(region);
    // This is a Count variable rather than a Sum, resetting per page, with blankWhenZero set, so
    // these options appear in the round trip.
    Item count;
    count.kind = ItemKind::Variable;
    count.name = QStringLiteral("varQtd");
    count.calc = VariableCalc::Count;
    count.field = QStringLiteral("VALOR");
    count.reset = ResetScope::Page;
    count.blankWhenZero = true;
    count.geometry = QRectF(100, 0, 20, 4);
    summary->items.push_back(count);
    Item dataMemo;
    dataMemo.kind = ItemKind::DataMemo;
    dataMemo.name = QStringLiteral("ppDBMemo1");
    dataMemo.field = QStringLiteral("OBS");
    dataMemo.pipeline = QStringLiteral("Pipeline_obs");
    dataMemo.stretch = true;
    dataMemo.geometry = QRectF(0, 32, 200, 4);
    summary->items.push_back(dataMemo);

    // The sub-report body has its own pipeline and group, and no page header or footer band, which
    // the template reader refuses inside a sub-report. Its group footer's sum resets on "gItem",
    // the group declared here.
    ReportBody sub;
    sub.pipeline = QStringLiteral("itens");
    Group subGroup;
    subGroup.name = QStringLiteral("gItem");
    subGroup.field = QStringLiteral("ITEM");
    sub.groups.push_back(subGroup);
    sub.bands.push_back(
        band(BandKind::Detail, QStringLiteral("subDetail"), 4,
             {dataText(QStringLiteral("subItem"), QStringLiteral("ITEM"), QRectF(0, 0, 30, 4))}));
    sub.bands.push_back(
        band(BandKind::GroupFooter, QStringLiteral("subFooter"), 4,
             {sumOf(QStringLiteral("subSum"), QStringLiteral("VALOR"), ResetScope::Group,
                    QStringLiteral("gItem"), QRectF(30, 0, 30, 4))},
             QStringLiteral("gItem")));
    sub.bands.push_back(band(BandKind::Title, QStringLiteral("subTitle"), 4, {}));
    // Sorted before it is copied into the item, because later changes to `sub` do not reach the
    // copy.
    sub.sortBands();
    Item subReport;
    subReport.kind = ItemKind::SubReport;
    subReport.name = QStringLiteral("subItens");
    subReport.masterField = QStringLiteral("ORGAO");
    subReport.detailField = QStringLiteral("ORGAO");
    subReport.printWhenEmpty = true;
    subReport.geometry = QRectF(0, 0, 200, 5);
    // The body is copied into a new heap object owned by the CopyPtr.
    subReport.subReport = CopyPtr<ReportBody>(std::make_unique<ReportBody>(sub));
    layout.findBand(QStringLiteral("footer_gOrgao"))->items.push_back(subReport);
    // The footer grows to 12 mm to hold the 5 mm sub-report alongside its group sum.
    layout.findBand(QStringLiteral("footer_gOrgao"))->height = 12;
    layout.findBand(QStringLiteral("bandFooter"))->visible = false;
    // RichData fixes the print time, so this date prints identically in both layouts a round trip
    // compares.
    Item date = systemVariable(QStringLiteral("sysData"), SystemVariableKind::PrintDateTime,
                               QRectF(0, 0, 40, 4));
    date.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    layout.findBand(QStringLiteral("bandHeader"))->items.push_back(date);
    // Needed again because the title band was appended after the earlier sort.
    layout.body.sortBands();
    return layout;
}

// Joins the texts of each page with '|'. A PageSet with no pages gives an empty list.
QStringList pageTexts(const PageSet& pages) {
    QStringList out;
    for (int page = 0; page < pages.pageCount(); ++page)
        out << pages.texts(page).join(u'|');
    return out;
}

} // namespace qarvel::test
