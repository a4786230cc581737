/*
 * Builds client-dataset packet XML by hand for the register tests. Field lists are given for the
 * councillors', contracts' and securities' files. councillorRow turns a CouncillorRow into a ROW
 * element with an optional RowState. packet wraps fields, rows and optional PARAMS attributes in
 * the packet envelope, and councillorsPacket combines the two. writeFile and readFile move raw
 * bytes with no encoding applied.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

namespace qarvel::test {

// Register files written by hand in the client-dataset packet format, as the accounting
// product's tools or a user with a text editor leave them.

// One row of the councillors' register; dates as yyyymmdd ("" for none).
struct CouncillorRow {
    // Values appear in the order councillorsFields declares; an empty value leaves its attribute
    // out of the row.
    QString entity, movement, reference, name, cpf, monthly, extra, total;
};

// An empty value yields nothing, so the field is absent from the row rather than present and
// empty.
inline QString attribute(const char* name, const QString& value) {
    if (value.isEmpty())
        return QString();
    QString escaped = value;
    // "&" is escaped before the quote so the "&" of "&quot;" is not turned into "&amp;quot;". For
    // example, A"B becomes A&quot;B.
    escaped.replace(u'&', QStringLiteral("&amp;")).replace(u'"', QStringLiteral("&quot;"));
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), escaped);
}

inline QString councillorsFields() {
    return QStringLiteral(
        "<FIELD attrname=\"subCodigoEntidade\" fieldtype=\"string\" WIDTH=\"4\"/>"
        "<FIELD attrname=\"subMesAnoMovimento\" fieldtype=\"date\"/>"
        "<FIELD attrname=\"subMesAnoReferencia\" fieldtype=\"date\"/>"
        "<FIELD attrname=\"subNomeVereador\" fieldtype=\"string\" WIDTH=\"80\"/>"
        "<FIELD attrname=\"subCPF\" fieldtype=\"string\" WIDTH=\"14\"/>"
        "<FIELD attrname=\"subMensal\" fieldtype=\"string\" WIDTH=\"30\"/>"
        "<FIELD attrname=\"subExtraordinario\" fieldtype=\"string\" WIDTH=\"30\"/>"
        "<FIELD attrname=\"subTotal\" fieldtype=\"string\" WIDTH=\"30\"/>");
}

// Every field of the contracts' file, as the typed-data window writes it.
inline QString contractsFields() {
    return QStringLiteral("<FIELD attrname=\"ANO\" fieldtype=\"i2\" required=\"true\"/>"
                          "<FIELD attrname=\"MES\" fieldtype=\"i2\" required=\"true\"/>"
                          "<FIELD attrname=\"VINGRUPO\" fieldtype=\"string\" WIDTH=\"3\"/>"
                          "<FIELD attrname=\"VINCODIGO\" fieldtype=\"string\" WIDTH=\"3\"/>"
                          "<FIELD attrname=\"PROCESSO\" fieldtype=\"string\" WIDTH=\"12\"/>"
                          "<FIELD attrname=\"LICIT_MODALIDADE\" fieldtype=\"string\" WIDTH=\"2\"/>"
                          "<FIELD attrname=\"LICIT_NUMERO\" fieldtype=\"string\" WIDTH=\"12\"/>"
                          "<FIELD attrname=\"LICIT_DATA\" fieldtype=\"date\"/>"
                          "<FIELD attrname=\"CONTR_NUMERO\" fieldtype=\"string\" WIDTH=\"12\"/>"
                          "<FIELD attrname=\"CONTR_DATA_ORIGINAL\" fieldtype=\"date\"/>"
                          "<FIELD attrname=\"CONTR_DATA_ADITIVO\" fieldtype=\"date\"/>"
                          "<FIELD attrname=\"ADJUDICATARIO\" fieldtype=\"string\" WIDTH=\"50\"/>"
                          "<FIELD attrname=\"OBJETO\" fieldtype=\"string\" WIDTH=\"200\"/>"
                          "<FIELD attrname=\"VALOR\" fieldtype=\"r8\"/>");
}

// Every field of the securities' file.
inline QString securitiesFields() {
    return QStringLiteral("<FIELD attrname=\"VINGRUPO\" fieldtype=\"string\" WIDTH=\"3\"/>"
                          "<FIELD attrname=\"VINCODIGO\" fieldtype=\"string\" WIDTH=\"3\"/>"
                          "<FIELD attrname=\"NRTITULO\" fieldtype=\"string\" WIDTH=\"10\"/>"
                          "<FIELD attrname=\"NMEMPRESA\" fieldtype=\"string\" WIDTH=\"50\"/>"
                          "<FIELD attrname=\"QTACOES\" fieldtype=\"i4\"/>"
                          "<FIELD attrname=\"VLNOMINAL\" fieldtype=\"r8\"/>"
                          "<FIELD attrname=\"VLSALDOANTERIOR\" fieldtype=\"r8\"/>"
                          "<FIELD attrname=\"VLINSCRICAO\" fieldtype=\"r8\"/>"
                          "<FIELD attrname=\"VLBAIXA\" fieldtype=\"r8\"/>"
                          "<FIELD attrname=\"VLSALDOATUAL\" fieldtype=\"r8\"/>");
}

inline QString councillorRow(const CouncillorRow& r, const QString& state = QString()) {
    // A blank state omits RowState, which gives a plain row; a given state goes first, before the
    // fields.
    return QStringLiteral("<ROW") + attribute("RowState", state) +
           attribute("subCodigoEntidade", r.entity) + attribute("subMesAnoMovimento", r.movement) +
           attribute("subMesAnoReferencia", r.reference) + attribute("subNomeVereador", r.name) +
           attribute("subCPF", r.cpf) + attribute("subMensal", r.monthly) +
           attribute("subExtraordinario", r.extra) + attribute("subTotal", r.total) +
           QStringLiteral("/>");
}

inline QString packet(const QString& fields, const QString& rows, const QString& params = {}) {
    // params is inserted verbatim inside the PARAMS tag, so it must begin with a space, as in "
    // CHANGE_LOG=...". An empty params gives "<PARAMS/>".
    return QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET "
                          "Version=\"2.0\"><METADATA><FIELDS>") +
           fields + QStringLiteral("</FIELDS><PARAMS") + params +
           QStringLiteral("/></METADATA><ROWDATA>") + rows +
           QStringLiteral("</ROWDATA></DATAPACKET>");
}

inline QString councillorsPacket(const std::vector<CouncillorRow>& rows) {
    QString text;
    for (const CouncillorRow& row : rows)
        text += councillorRow(row);
    return packet(councillorsFields(), text);
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncate replaces any previous content, and the bytes are written exactly as given.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Returns the raw bytes so tests can compare a file byte for byte.
    return file.readAll();
}

} // namespace qarvel::test
