/*
 * Keeps an annex's typed rows in a dataset backed by a file. prepare binds the file for the
 * current annex and gives dsXML its fields. AbrirXML (for editing) and openExisting (for reading)
 * then load the file, and arrange reapplies the print order and the period filter. FecharXML
 * writes changed rows back. When an opened annex shows no rows, prefill builds them from the
 * accounting database through SQL statements kept as resources: Annex 06 from one statement for
 * the period, Annex 24 by summing balances and movements per link and account. year() and month()
 * check the typed period and throw data::AppError before any filter or statement uses it.
 */
#include "annexes/in13/TypedDataRegister.h"

#include "annexes/common/StatementTemplate.h"
#include "data/Tdm.h"
#include "data/error/Errors.h"
#include "dataset/SqlFill.h"

#include <map>
#include <tuple>

namespace qarvel::annexes {

namespace {

// Resource folder of the statements. statement appends the name and ".sql", so "Anexo06" loads
// ":/statements/TfrmDigitacaoXML/Anexo06.sql".
const QString kStatements = QStringLiteral(":/statements/TfrmDigitacaoXML/");

// The values fill the template's placeholders; the empty default serves statements that have none.
QString statement(const QString& name, const StatementValues& values = {}) {
    return StatementTemplate::load(kStatements + name + QStringLiteral(".sql")).fill(values);
}

// The modality code of a bid from the text typed in the accounting product.
QString modalityCode(const QString& text) {
    // Matching is on the uppercased text, so the case the user typed does not matter.
    const QString upper = text.toUpper();
    // Keywords are tried in array order and the first one contained anywhere in the text wins, so
    // "Tomada de preços" gives "TP".
    const std::pair<const char*, const char*> keywords[] = {{"CONVI", "CV"},  {"TOMA", "TP"},
                                                            {"CONCOR", "CC"}, {"DISPENSA", "DL"},
                                                            {"PREGÃO", "PR"}, {"INEXI", "IL"}};
    for (const auto& [keyword, code] : keywords) {
        // fromUtf8 is needed because one keyword holds a non-ASCII letter.
        if (upper.contains(QString::fromUtf8(keyword)))
            return QString::fromLatin1(code);
    }
    // Text that matches no keyword, including empty text, is coded "OU".
    return QStringLiteral("OU");
}

// The contract dates come as texts from the statement's union; empty when there is none.
QDate dateOf(const dataset::Field& field) {
    // Date-typed columns are read directly; any other type is parsed from its text.
    if (field.type() == dataset::FieldType::Date || field.type() == dataset::FieldType::DateTime)
        return field.asDate();
    const QString text = field.asString().trimmed();
    // Each format is tried in turn on the first ten characters only, so a text with a time after
    // the date still parses.
    for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy", "dd.MM.yyyy"}) {
        const QDate date = QDate::fromString(text.left(10), QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    // The invalid date makes setDate clear the target field.
    return QDate();
}

// An invalid date is never stored; the field is cleared instead, so a missing contract date stays
// null.
void setDate(dataset::Field& field, const QDate& date) {
    if (date.isValid())
        field.setAsDate(date);
    else
        field.clear();
}

format::Money money(const dataset::Dataset& rows, const char* field) {
    return rows.fieldByName(QString::fromLatin1(field)).asMoney();
}

} // namespace

// Throws data::AppError, quoting the typed text, unless the trimmed Ano is an integer from 1900 to
// 2999; "abc" and "1800" both throw.
int TypedDataRegister::year() const {
    bool ok = false;
    const int value = fields.Ano.trimmed().toInt(&ok);
    if (!ok || value < 1900 || value > 2999)
        throw data::AppError(
            data::AppError::Kind::Other,
            QStringLiteral("Ano inválido para as informações digitadas: \"%1\".").arg(fields.Ano));
    return value;
}

// Same check for Mes, limited to 1 through 12; "13" throws.
int TypedDataRegister::month() const {
    bool ok = false;
    const int value = fields.Mes.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 12)
        throw data::AppError(
            data::AppError::Kind::Other,
            QStringLiteral("Mês inválido para as informações digitadas: \"%1\".").arg(fields.Mes));
    return value;
}

// Rebinds m_file to the current annex's path on each call, so a change of fields.Anexo applies at
// the next open. Fields are added only while dsXML has none, so repeated opens do not add them
// twice.
void TypedDataRegister::prepare() {
    const TypedAnnex which = annex();
    m_file.emplace(TypedData::filePath(m_dm.configuration(), which));
    dsXML.close();
    if (dsXML.fieldCount() == 0) {
        for (const dataset::FieldDef& def : TypedData::fields(which))
            dsXML.addField(def);
    }
}

void TypedDataRegister::arrange() {
    // Loading closes the dataset, which drops its index and filter.
    const TypedAnnex which = annex();
    // The index gives the print order. Only Annex 06 is filtered, e.g. "ANO = 2024 AND MES = 5";
    // year() and month() may throw here, after the load.
    dsXML.setIndexFieldNames(TypedData::indexFields(which));
    dsXML.setFilter(which == TypedAnnex::TC06
                        ? QStringLiteral("ANO = %1 AND MES = %2").arg(year()).arg(month())
                        : QString());
}

void TypedDataRegister::CriarXML() {
    // Binds a file only when none is bound yet, so CriarXML can be called on its own.
    if (!m_file)
        prepare();
    // An existing file is never overwritten.
    if (m_file->exists())
        return;
    // A separate dataset with the same name is written, so dsXML's state is untouched.
    dataset::Dataset empty(dsXML.name());
    for (const dataset::FieldDef& def : TypedData::fields(annex()))
        empty.addField(def);
    empty.createDataSet();
    m_file->save(empty);
}

void TypedDataRegister::AbrirXML() {
    // Order matters: bind, create when missing, load, then arrange, because loading drops the
    // index and filter.
    prepare();
    CriarXML();
    m_file->load(dsXML);
    arrange();
    dsXML.first();
    // Empty means no row passes the filter. For Annex 06 that is a period without rows, even when
    // the file holds other periods.
    if (dsXML.isEmpty()) {
        prefill();
        // Saves only when m_file->holds reports that the file does not already match the
        // pre-filled rows.
        if (!m_file->holds(dsXML))
            m_file->save(dsXML);
        // Rewinds, since prefill leaves the cursor on the last appended row.
        dsXML.first();
    }
}

// Unlike AbrirXML, this never creates a file or pre-fills rows.
void TypedDataRegister::openExisting() {
    prepare();
    if (!m_file->exists())
        throw data::AppError(data::AppError::Kind::Other,
                             TypedData::missingFileMessage(annex(), m_file->path()));
    m_file->load(dsXML);
    arrange();
    dsXML.first();
}

void TypedDataRegister::FecharXML() {
    // Does nothing on a dataset that is not open.
    if (!dsXML.active())
        return;
    // A pending edit is posted first, so it is part of the comparison and the save.
    dsXML.checkBrowseMode();
    if (m_file && !m_file->holds(dsXML))
        m_file->save(dsXML);
    dsXML.close();
}

// Needs a bound file, so the data must have been opened before. checkBrowseMode posts any pending
// edit first.
void TypedDataRegister::CarregarDados() {
    dsXML.checkBrowseMode();
    // Deletes the visible rows from the first. Under the Annex 06 filter this is only the period's
    // rows, so other periods in the file survive the save.
    while (!dsXML.isEmpty()) {
        dsXML.first();
        dsXML.deleteRecord();
    }
    // One save: the backup keeps the rows as they were before.
    prefill();
    m_file->save(dsXML);
    dsXML.first();
}

void TypedDataRegister::appendRow() {
    dsXML.append();
    // Each field is set only when the annex's dataset has it. The row is left in append state for
    // the user to fill and post.
    if (dataset::Field* ano = dsXML.findField(QStringLiteral("ANO")))
        ano->setAsInteger(year());
    if (dataset::Field* mes = dsXML.findField(QStringLiteral("MES")))
        mes->setAsInteger(month());
}

void TypedDataRegister::prefill() {
    // Any annex other than TC06 takes the Annex 24 pre-fill.
    if (annex() == TypedAnnex::TC06)
        prefill06();
    else
        prefill24();
}

void TypedDataRegister::prefill06() {
    dataset::Dataset rows(QStringLiteral("Q"));
    // One statement for the period, with ANO and MES passed as numbers.
    dataset::fillFromResult(rows, m_dm.Conexao.select(statement(
                                      QStringLiteral("Anexo06"),
                                      {{QStringLiteral("ANO"), SqlFragment::number(year())},
                                       {QStringLiteral("MES"), SqlFragment::number(month())}})));
    for (rows.first(); !rows.eof(); rows.next()) {
        // appendRow also stamps the period's ANO and MES on each copied row.
        appendRow();
        // Copies a source column's text into the dsXML field of the other name.
        const auto copy = [&](const char* target, const char* source) {
            dsXML.fieldByName(QString::fromLatin1(target))
                .setAsString(rows.fieldByName(QString::fromLatin1(source)).asString());
        };
        copy("PROCESSO", "PROC");
        dsXML.fieldByName(QStringLiteral("LICIT_MODALIDADE"))
            .setAsString(modalityCode(rows.fieldByName(QStringLiteral("LICIT")).asString()));
        copy("LICIT_NUMERO", "NUMLICMOD");
        setDate(dsXML.fieldByName(QStringLiteral("LICIT_DATA")),
                dateOf(rows.fieldByName(QStringLiteral("DATAE"))));
        copy("CONTR_NUMERO", "CONTRATO");
        setDate(dsXML.fieldByName(QStringLiteral("CONTR_DATA_ORIGINAL")),
                dateOf(rows.fieldByName(QStringLiteral("DTASSI"))));
        setDate(dsXML.fieldByName(QStringLiteral("CONTR_DATA_ADITIVO")),
                dateOf(rows.fieldByName(QStringLiteral("DT_ADITIVO"))));
        copy("ADJUDICATARIO", "NOME");
        copy("OBJETO", "PRODU");
        // The amount goes through double because VALOR is set as a float.
        dsXML.fieldByName(QStringLiteral("VALOR")).setAsFloat(money(rows, "VADEM").toDouble());
        dsXML.post();
    }
}

void TypedDataRegister::prefill24() {
    struct Security {
        QString group;
        QString code;
        QString account;
        format::Money previous;
        format::Money inscribed;
        format::Money written;
    };
    // In the order the statements give them; an account is matched on its whole text, before
    // the file's field cuts it.
    std::vector<Security> securities;
    // Maps each (group, code, account) key to an index into securities rather than to a reference,
    // because push_back may reallocate the vector.
    std::map<std::tuple<QString, QString, QString>, std::size_t> byKey;
    // Returns the accumulator for the row's key, creating it with zero amounts on first sight. The
    // returned reference is valid only until the next call adds a key.
    const auto securityOf = [&](const dataset::Dataset& rows) -> Security& {
        const auto key = std::make_tuple(rows.fieldByName(QStringLiteral("VINGRUPO")).asString(),
                                         rows.fieldByName(QStringLiteral("VINCODIGO")).asString(),
                                         rows.fieldByName(QStringLiteral("CONTA")).asString());
        const auto found = byKey.find(key);
        if (found != byKey.end())
            return securities[found->second];
        byKey.emplace(key, securities.size());
        securities.push_back(
            Security{std::get<0>(key), std::get<1>(key), std::get<2>(key), {}, {}, {}});
        return securities.back();
    };
    dataset::Dataset rows(QStringLiteral("Q"));
    dataset::fillFromResult(rows, m_dm.Conexao.select(statement(QStringLiteral("Anexo24Saldos"))));
    // Opening balances accumulate into previous.
    for (rows.first(); !rows.eof(); rows.next())
        securityOf(rows).previous += money(rows, "VALOR");
    // The same rows dataset is refilled with the movements. A key found only here starts with a
    // zero previous balance.
    dataset::fillFromResult(rows,
                            m_dm.Conexao.select(statement(QStringLiteral("Anexo24Movimento"))));
    for (rows.first(); !rows.eof(); rows.next()) {
        // Debits add to inscribed, credits to written.
        Security& security = securityOf(rows);
        security.inscribed += money(rows, "DEBITO");
        security.written += money(rows, "CREDITO");
    }
    // One row per key in first-seen order; the current balance is previous + inscribed − written,
    // so 100 + 30 − 10 gives 120.
    for (const Security& security : securities) {
        dsXML.append();
        const auto set = [this](const char* field, format::Money value) {
            dsXML.fieldByName(QString::fromLatin1(field)).setAsFloat(value.toDouble());
        };
        dsXML.fieldByName(QStringLiteral("VINGRUPO")).setAsString(security.group);
        dsXML.fieldByName(QStringLiteral("VINCODIGO")).setAsString(security.code);
        dsXML.fieldByName(QStringLiteral("NMEMPRESA")).setAsString(security.account);
        // The quantity is always 1, and the nominal value repeats the previous balance.
        dsXML.fieldByName(QStringLiteral("QTACOES")).setAsInteger(1);
        set("VLNOMINAL", security.previous);
        set("VLSALDOANTERIOR", security.previous);
        set("VLINSCRICAO", security.inscribed);
        set("VLBAIXA", security.written);
        set("VLSALDOATUAL", security.previous + security.inscribed - security.written);
        dsXML.post();
    }
}

} // namespace qarvel::annexes
