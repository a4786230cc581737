/*
 * Gives each typed-data annex, 06 or 24, its file name, path, fields, sort order and messages.
 * These are all static lookups keyed by TypedAnnex. annexOf turns the annex text into that key.
 * filterText quotes values for dataset filters built elsewhere.
 */
#include "annexes/in13/TypedData.h"

#include "data/Configuration.h"
#include "data/error/Errors.h"

namespace qarvel::annexes {

namespace {

using dataset::FieldDef;
using dataset::FieldType;

FieldDef def(const char* name, FieldType type, int size = 0, bool required = false) {
    // The fourth FieldDef member is always 0 here, and only size and required vary.
    return FieldDef{QString::fromLatin1(name), type, size, 0, required};
}

} // namespace

TypedAnnex TypedData::annexOf(const QString& anexo) {
    // Only the exact texts "06" and "24" match. "6" or " 06" throws.
    if (anexo == QLatin1String("06"))
        return TypedAnnex::TC06;
    if (anexo == QLatin1String("24"))
        return TypedAnnex::TC24;
    throw data::AppError(data::AppError::Kind::Other,
                         QStringLiteral("A digitação de informações não existe para o anexo "
                                        "\"%1\".")
                             .arg(anexo));
}

QString TypedData::fileName(TypedAnnex annex) {
    // Any annex other than TC06 gets the TC24 file name.
    return annex == TypedAnnex::TC06 ? QStringLiteral("ROIN13TC06.XML")
                                     : QStringLiteral("ROIN13TC24.XML");
}

QString TypedData::filePath(const data::Configuration& configuration, TypedAnnex annex) {
    // The file name is appended directly to the path that RETORNA_CAMINHO returns for "D".
    return configuration.RETORNA_CAMINHO(QStringLiteral("D")) + fileName(annex);
}

std::vector<FieldDef> TypedData::fields(TypedAnnex annex) {
    // In TC06, only ANO and MES are required.
    if (annex == TypedAnnex::TC06)
        return {def("ANO", FieldType::SmallInt, 0, true),
                def("MES", FieldType::SmallInt, 0, true),
                def("VINGRUPO", FieldType::String, 3),
                def("VINCODIGO", FieldType::String, 3),
                def("PROCESSO", FieldType::String, 12),
                def("LICIT_MODALIDADE", FieldType::String, 2),
                def("LICIT_NUMERO", FieldType::String, 12),
                def("LICIT_DATA", FieldType::Date),
                def("CONTR_NUMERO", FieldType::String, 12),
                def("CONTR_DATA_ORIGINAL", FieldType::Date),
                def("CONTR_DATA_ADITIVO", FieldType::Date),
                def("ADJUDICATARIO", FieldType::String, 50),
                def("OBJETO", FieldType::String, 200),
                def("VALOR", FieldType::Float)};
    return {def("VINGRUPO", FieldType::String, 3),    def("VINCODIGO", FieldType::String, 3),
            def("NRTITULO", FieldType::String, 10),   def("NMEMPRESA", FieldType::String, 50),
            def("QTACOES", FieldType::Integer),       def("VLNOMINAL", FieldType::Float),
            def("VLSALDOANTERIOR", FieldType::Float), def("VLINSCRICAO", FieldType::Float),
            def("VLBAIXA", FieldType::Float),         def("VLSALDOATUAL", FieldType::Float)};
}

QString TypedData::indexFields(TypedAnnex annex) {
    // The fields are separated by ";". TC06 sorts by group, bid date, modality and number, and
    // TC24 by company and title.
    return annex == TypedAnnex::TC06
               ? QStringLiteral("VINGRUPO;LICIT_DATA;LICIT_MODALIDADE;LICIT_NUMERO")
               : QStringLiteral("NMEMPRESA;NRTITULO");
}

QString TypedData::filterText(const QString& value) {
    QString text = value;
    // Each quote is doubled inside the surrounding quotes, so O'Brien becomes 'O''Brien'.
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString TypedData::missingFileMessage(TypedAnnex annex, const QString& path) {
    // Both "%2" are replaced by the same annex number, since arg fills every occurrence.
    return QStringLiteral("O arquivo \"%1\", com as informações digitadas do Anexo %2, ainda não "
                          "existe: ele é criado quando o Anexo %2 é aberto no QARVEL.")
        .arg(path, annex == TypedAnnex::TC06 ? QStringLiteral("06") : QStringLiteral("24"));
}

} // namespace qarvel::annexes
