/*
 * Gives the Portuguese captions the designer shows for item kinds, bands and system variables.
 * designText builds the placeholder an item shows on the canvas from its kind. Each switch ends in
 * an empty string for values outside the listed cases.
 */
#include "report/ui/Captions.h"

namespace qarvel::report::ui {

QString itemKindCaption(ItemKind kind) {
    switch (kind) {
    case ItemKind::Label:
        return QStringLiteral("Rótulo");
    case ItemKind::DataText:
        return QStringLiteral("Texto de dados");
    case ItemKind::Variable:
        return QStringLiteral("Variável");
    case ItemKind::Memo:
        return QStringLiteral("Memorando");
    case ItemKind::DataMemo:
        return QStringLiteral("Memorando de dados");
    case ItemKind::Line:
        return QStringLiteral("Linha");
    case ItemKind::Shape:
        return QStringLiteral("Forma");
    case ItemKind::Image:
        return QStringLiteral("Imagem");
    case ItemKind::SystemVariable:
        return QStringLiteral("Variável do sistema");
    case ItemKind::Region:
        return QStringLiteral("Região");
    case ItemKind::SubReport:
        return QStringLiteral("Sub-relatório");
    }
    return QString();
}

QString bandCaption(const Band& band, const ReportBody& body) {
    // The band's group is looked up by name. When it is found, the caption reads "name (field)",
    // so group G1 on field code gives "Cabeçalho do grupo G1 (code)". When it is not found, the
    // bare name stored on the band is used.
    const Group* group = body.group(band.group);
    const QString groupText =
        group ? QStringLiteral("%1 (%2)").arg(group->name, group->field) : band.group;
    switch (band.kind) {
    case BandKind::Title:
        return QStringLiteral("Título");
    case BandKind::PageHeader:
        return QStringLiteral("Cabeçalho de página");
    case BandKind::GroupHeader:
        return QStringLiteral("Cabeçalho do grupo %1").arg(groupText);
    case BandKind::Detail:
        return QStringLiteral("Detalhe");
    case BandKind::GroupFooter:
        return QStringLiteral("Rodapé do grupo %1").arg(groupText);
    case BandKind::Summary:
        return QStringLiteral("Sumário");
    case BandKind::PageFooter:
        return QStringLiteral("Rodapé de página");
    }
    return QString();
}

QString systemVariableCaption(SystemVariableKind kind) {
    switch (kind) {
    case SystemVariableKind::PageNumber:
        return QStringLiteral("Número da página");
    case SystemVariableKind::PageCount:
        return QStringLiteral("Total de páginas");
    case SystemVariableKind::PageNofM:
        return QStringLiteral("Página X de Y");
    case SystemVariableKind::PrintDate:
        return QStringLiteral("Data da impressão");
    case SystemVariableKind::PrintTime:
        return QStringLiteral("Hora da impressão");
    case SystemVariableKind::PrintDateTime:
        return QStringLiteral("Data e hora da impressão");
    }
    return QString();
}

QString designText(const Item& item) {
    switch (item.kind) {
    case ItemKind::Label:
    case ItemKind::Memo:
        return item.text;
    case ItemKind::DataText:
    case ItemKind::DataMemo:
        return QStringLiteral("[%1]").arg(item.field);
    case ItemKind::Variable:
        // Sum and Count show the field, while Custom shows the item's name.
        switch (item.calc) {
        case VariableCalc::Sum:
            return QStringLiteral("Σ %1").arg(item.field);
        case VariableCalc::Count:
            return QStringLiteral("Nº %1").arg(item.field);
        case VariableCalc::Custom:
            return QStringLiteral("ƒ %1").arg(item.name);
        }
        // A calc not listed above falls through to the empty string.
        break;
    case ItemKind::SystemVariable:
        return systemVariableCaption(item.systemVariable);
    case ItemKind::SubReport:
        // A sub-report with no body shows the caption with an empty pipeline name.
        return QStringLiteral("Sub-relatório %1")
            .arg(item.subReport ? item.subReport->pipeline : QString());
    // Lines, shapes, images and regions get no design text.
    default:
        break;
    }
    return QString();
}

} // namespace qarvel::report::ui
