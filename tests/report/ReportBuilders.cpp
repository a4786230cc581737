#include "tests/report/ReportBuilders.h"

namespace qarvel::test {

using namespace qarvel::report;

Item label(const QString& name, const QString& text, const QRectF& geometry) {
    Item item;
    item.kind = ItemKind::Label;
    item.name = name;
    item.text = text;
    item.geometry = geometry;
    return item;
}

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

QVariant money(const char* text) {
    return QVariant::fromValue(*format::Money::parse(QString::fromLatin1(text)));
}

ReportLayout listLayout() {
    ReportLayout layout;
    layout.page.paper = Paper::A4;
    layout.page.margins = QMarginsF(10, 10, 10, 10);
    layout.body.pipeline = QStringLiteral("lista");
    auto& bands = layout.body.bands;
    bands.push_back(band(
        BandKind::PageHeader, QStringLiteral("bandHeader"), 10,
        {label(QStringLiteral("lblHeader"), QStringLiteral("CABEÇALHO"), QRectF(0, 0, 100, 5))}));
    Item value = dataText(QStringLiteral("detValor"), QStringLiteral("VALOR"), QRectF(30, 0, 40, 4),
                          QStringLiteral("#,0.00;-#,0.00"));
    value.alignment = TextAlignment::Right;
    bands.push_back(band(BandKind::Detail, QStringLiteral("bandDetail"), 5,
                         {dataText(QStringLiteral("detFicha"), QStringLiteral("FICHA"),
                                   QRectF(0, 0, 20, 4), QStringLiteral("00000")),
                          value}));
    bands.push_back(
        band(BandKind::Summary, QStringLiteral("bandSummary"), 6,
             {label(QStringLiteral("lblGeral"), QStringLiteral("TOTAL GERAL"), QRectF(0, 0, 30, 4)),
              sumOf(QStringLiteral("sumGeral"), QStringLiteral("VALOR"), ResetScope::Report,
                    QString(), QRectF(30, 0, 40, 4))}));
    bands.push_back(band(BandKind::PageFooter, QStringLiteral("bandFooter"), 8,
                         {systemVariable(QStringLiteral("sysPage"), SystemVariableKind::PageNofM,
                                         QRectF(150, 2, 40, 4)),
                          sumOf(QStringLiteral("varPageSum"), QStringLiteral("VALOR"),
                                ResetScope::Page, QString(), QRectF(30, 2, 40, 4))}));
    layout.body.sortBands();
    return layout;
}

void addGroup(ReportLayout& layout, const QString& name, const QString& field, bool keepTogether) {
    Group group;
    group.name = name;
    group.field = field;
    group.keepTogether = keepTogether;
    layout.body.groups.push_back(group);
    layout.body.bands.push_back(
        band(BandKind::GroupHeader, QStringLiteral("header_") + name, 6,
             {dataText(QStringLiteral("hdr") + name, field, QRectF(0, 0, 60, 4))}, name));
    layout.body.bands.push_back(band(BandKind::GroupFooter, QStringLiteral("footer_") + name, 6,
                                     {sumOf(QStringLiteral("sum") + name, QStringLiteral("VALOR"),
                                            ResetScope::Group, name, QRectF(30, 0, 40, 4))},
                                     name));
    layout.body.sortBands();
}

MemoryDataSource listSource(const std::vector<ListRow>& rows) {
    MemoryDataSource source({QStringLiteral("ORGAO"), QStringLiteral("UNIDADE"),
                             QStringLiteral("FICHA"), QStringLiteral("VALOR")});
    for (const ListRow& row : rows) {
        source.append({QString::fromLatin1(row.orgao), QString::fromLatin1(row.unidade), row.ficha,
                       QVariant::fromValue(format::Money::fromCents(row.cents))});
    }
    return source;
}

QStringList pageTexts(const PageSet& pages) {
    QStringList out;
    for (int page = 0; page < pages.pageCount(); ++page)
        out << pages.texts(page).join(u'|');
    return out;
}

} // namespace qarvel::test
