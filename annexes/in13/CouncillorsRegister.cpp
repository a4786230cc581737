/*
 * Keeps the councillors' subsidy register in its RegisterFile and turns typed amounts into the
 * stored form. confirm and deleteCurrent both go through rewrite, which copies each non-blank row
 * of the window's dataset into a fresh CdsMemoria with entity, name and CPF normalized, saves it,
 * and reloads the dataset from the file, so the window ends on what the file holds.
 * duplicateCurrent instead appends a copy and saves the dataset as it is.
 */
#include "annexes/in13/CouncillorsRegister.h"

#include "annexes/common/TDmCadastros.h"
#include "data/CommonRoutines.h"
#include "data/Configuration.h"
#include "data/error/Errors.h"
#include "dataset/Dataset.h"

#include <QRegularExpression>

namespace qarvel::annexes {

namespace {

const QString kEntity = QStringLiteral("subCodigoEntidade");
const QString kMovement = QStringLiteral("subMesAnoMovimento");
const QString kReference = QStringLiteral("subMesAnoReferencia");
const QString kName = QStringLiteral("subNomeVereador");
const QString kCpf = QStringLiteral("subCPF");
const QString kMonthly = QStringLiteral("subMensal");
const QString kExtra = QStringLiteral("subExtraordinario");
const QString kTotal = QStringLiteral("subTotal");

// A row is blank when every field's string form is empty after trimming; rewrite drops such rows
// rather than saving them.
bool nothingTyped(const dataset::Dataset& cds) {
    for (int i = 0; i < cds.fieldCount(); ++i) {
        if (!cds.field(i).asString().trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace

QString CouncillorsRegister::filePath(const data::Configuration& configuration) {
    return configuration.RETORNA_CAMINHO(QStringLiteral("D")) + fileName();
}

QString CouncillorsRegister::missingFileMessage(const QString& path) {
    return QStringLiteral("O arquivo \"%1\" do Cadastro de Subsídios a Vereadores ainda não "
                          "existe: ele é criado quando o primeiro registro é confirmado no "
                          "Anexo 21 do QARVEL.")
        .arg(path);
}

// With no file yet an empty dataset is created from its declared fields, so the window opens
// without error and the file appears at the first save.
void CouncillorsRegister::open(dataset::Dataset& cds) const {
    if (m_file.exists()) {
        m_file.load(cds);
    } else {
        cds.close();
        cds.createDataSet();
    }
    cds.first();
}

QString CouncillorsRegister::storedAmount(const QString& typed, const QString& what) {
    QString text = typed.trimmed();
    // An empty amount is stored as zero.
    if (text.isEmpty())
        return QStringLiteral("0.00");
    // With a decimal comma, points can only group thousands ("12.500,00"); without one, a
    // point is the decimal point the file keeps ("1234.56").
    static const QRegularExpression grouped(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    // "12.500,00" matches and becomes "12500,00"; "1.2345,6" does not match and is cleared before
    // parsing; "1234.56", with no comma, passes unchanged.
    if (text.contains(u',') && text.contains(u'.')) {
        if (grouped.match(text).hasMatch())
            text.remove(u'.');
        else
            text.clear();
    }
    const std::optional<format::Money> amount =
        text.count(u',') > 1 ? std::nullopt : format::Money::parse(text);
    if (!amount)
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("O valor \"%1\" de %2 não é um número. Digite o "
                                            "valor como 12.500,00 ou 12500,00.")
                                 .arg(typed, what));
    return amount->rounded(2).toCentsString();
}

std::optional<format::Money> CouncillorsRegister::amountOf(const QString& stored) {
    // Blank stored text counts as zero; other text that does not parse gives nullopt.
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return format::Money();
    return format::Money::parse(text);
}

void CouncillorsRegister::rewrite(dataset::Dataset& cds, Amounts amounts) const {
    cds.checkBrowseMode();
    dataset::Dataset CdsMemoria(QStringLiteral("CdsMemoria"));
    for (const dataset::FieldDef& def : TDmCadastros::vereadorFields())
        CdsMemoria.addField(def);
    CdsMemoria.createDataSet();
    // Every amount is read before anything is written, so a bad one leaves the file alone.
    cds.first();
    while (!cds.eof()) {
        if (nothingTyped(cds)) {
            cds.next();
            continue;
        }
        const QString who = cds.fieldByName(kName).asString().trimmed();
        const QString owner = who.isEmpty() ? QStringLiteral("um vereador sem nome") : who;
        QString monthly = cds.fieldByName(kMonthly).asString();
        QString extra = cds.fieldByName(kExtra).asString();
        QString total = cds.fieldByName(kTotal).asString();
        // Typed mode reparses both amounts and recomputes the total as their sum, whatever total
        // was typed; AsStored copies all three amounts unchanged.
        if (amounts == Amounts::Typed) {
            monthly = storedAmount(monthly, QStringLiteral("Subsídio Mensal de ") + owner);
            extra = storedAmount(extra, QStringLiteral("Subsídio Extraordinário de ") + owner);
            total = (*amountOf(monthly) + *amountOf(extra)).toCentsString();
        }
        CdsMemoria.append();
        CdsMemoria.fieldByName(kEntity).setAsString(
            data::NormalizaCampo(QStringLiteral("I"), cds.fieldByName(kEntity).asString()));
        CdsMemoria.fieldByName(kMovement).setValue(cds.fieldByName(kMovement).value());
        CdsMemoria.fieldByName(kReference).setValue(cds.fieldByName(kReference).value());
        CdsMemoria.fieldByName(kName).setAsString(
            data::NormalizaCampo(QStringLiteral("C"), cds.fieldByName(kName).asString()));
        CdsMemoria.fieldByName(kCpf).setAsString(
            data::NormalizaCampo(QStringLiteral("I"), cds.fieldByName(kCpf).asString()));
        CdsMemoria.fieldByName(kMonthly).setAsString(monthly);
        CdsMemoria.fieldByName(kExtra).setAsString(extra);
        CdsMemoria.fieldByName(kTotal).setAsString(total);
        CdsMemoria.post();
        cds.next();
    }
    // The file is saved only after every row is copied, and cds is then reloaded from it, which
    // also removes the blank rows from the window.
    m_file.save(CdsMemoria);
    m_file.load(cds);
    cds.first();
}

void CouncillorsRegister::confirm(dataset::Dataset& cds) const {
    rewrite(cds, Amounts::Typed);
}

void CouncillorsRegister::deleteCurrent(dataset::Dataset& cds) const {
    // The record leaves the dataset first; the rewrite then keeps the other rows' amounts as
    // stored, so no amount is parsed and none can block the deletion.
    cds.deleteRecord();
    rewrite(cds, Amounts::AsStored);
}

void CouncillorsRegister::duplicateCurrent(dataset::Dataset& cds) const {
    // Values are read before append, since after append the fields address the new row.
    std::vector<QVariant> values;
    for (int i = 0; i < cds.fieldCount(); ++i)
        values.push_back(cds.field(i).value());
    cds.append();
    for (int i = 0; i < cds.fieldCount(); ++i)
        cds.field(i).setValue(values[std::size_t(i)]);
    cds.post();
    // Saves the dataset directly, without rewrite's normalization, blank-row removal or reload.
    m_file.save(cds);
}

} // namespace qarvel::annexes
