/*
 * Prints the councillors' subsidies kept in a register file rather than in the database. The
 * declaration fills dataset CdsVereador with the register's fields, plus three money columns
 * computed from stored texts by CdsVereadorCalcFields. beforePrint stops with a warning when the
 * file is absent. Otherwise it loads the file, keeps the month's rows and throws on any amount
 * text that is not a number. fillHeader then reads the client row of cadcli once and passes it to
 * fillSignatures, which takes the signatures either from the entity's signature row or from that
 * client row.
 */
#include "annexes/in13/TDmAnexo21.h"

#include "annexes/common/TDmCadastros.h"
#include "annexes/in13/CouncillorsRegister.h"
#include "data/error/Errors.h"
#include "dataset/Dataset.h"

namespace qarvel::annexes {

namespace {

// Each pair is a stored text column and the money column computed from it. The same table drives
// the calculation and the check in beforePrint, so both cover the same three columns.
const std::pair<const char*, const char*> kAmounts[] = {
    {"subMensal", "vlMensal"}, {"subExtraordinario", "vlExtraordinario"}, {"subTotal", "vlTotal"}};

} // namespace

TDmAnexo21::TDmAnexo21(ModuleContext& context) : AnnexModule(context, declaration()) {}

AnnexDeclaration TDmAnexo21::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo21"), QStringLiteral("QARVEL_21.RTM"));
    DatasetDecl& rows = d.filled(QStringLiteral("CdsVereador"));
    rows.fields = TDmCadastros::vereadorFields();
    // The three money columns are filled only by CdsVereadorCalcFields, one per pair of kAmounts.
    rows.calculate({moneyField("vlMensal"), moneyField("vlExtraordinario"), moneyField("vlTotal")},
                   &TDmAnexo21::CdsVereadorCalcFields);
    d.main(QStringLiteral("CdsVereador"), QStringLiteral("ppDBPipeline1"));
    d.header.placeLabel = QStringLiteral("cidade");
    d.signatures = SignatureEntity::None;
    return d;
}

// The amounts are stored as texts; each column prints the text read as a number.
void TDmAnexo21::CdsVereadorCalcFields(dataset::Dataset& row) {
    // amountOf gives no value for a text that is not a number. The column is then cleared, so it
    // prints empty instead of keeping the value of an earlier row.
    for (const auto& [stored, value] : kAmounts) {
        const std::optional<format::Money> amount =
            CouncillorsRegister::amountOf(row.fieldByName(QString::fromLatin1(stored)).asString());
        dataset::Field& target = row.fieldByName(QString::fromLatin1(value));
        if (amount)
            target.setAsMoney(*amount);
        else
            target.clear();
    }
}

bool TDmAnexo21::beforePrint() {
    const RegisterFile file(CouncillorsRegister::filePath(context().configuration()));
    if (!file.exists()) {
        context().ui.inform(QStringLiteral("Atenção"),
                            CouncillorsRegister::missingFileMessage(file.path()),
                            data::MessageIcon::Warning);
        return false;
    }
    dataset::Dataset& rows = dataset(QStringLiteral("CdsVereador"));
    // Loading closes the dataset, which drops its filter: the month is kept after it.
    file.load(rows);
    // A Tag of 0 or less sets an empty filter, so every row is kept. Tag 3 gives "
    // month(subMesAnoReferencia) = 3 ".
    rows.setFilter(Tag > 0 ? QStringLiteral(" month(subMesAnoReferencia) = %1 ").arg(Tag)
                           : QString());
    // A hand-edited amount that is not a number would print as an empty column.
    for (rows.first(); !rows.eof(); rows.next()) {
        for (const auto& [stored, value] : kAmounts) {
            const QString text = rows.fieldByName(QString::fromLatin1(stored)).asString();
            // The check comes after setFilter, so it walks the rows the filter leaves. The error
            // names the file, the bad text, the stored column and the councillor.
            if (!CouncillorsRegister::amountOf(text))
                throw data::AppError(
                    data::AppError::Kind::Other,
                    QStringLiteral("O arquivo \"%1\" tem o valor \"%2\" em %3 de %4, que não "
                                   "é um número. Corrija-o no Cadastro de Subsídios a "
                                   "Vereadores.")
                        .arg(file.path(), text, QString::fromLatin1(stored),
                             rows.fieldByName(QStringLiteral("subNomeVereador")).asString()));
        }
    }
    // The check above ends at eof, so the cursor goes back to the first row before the report
    // reads it.
    rows.first();
    return true;
}

void TDmAnexo21::fillHeader() {
    const fb::ResultSet client = dmTce().Qr(QStringLiteral("select * from cadcli"));
    // Every header value comes from row 0 of cadcli, read as text.
    const auto column = [&client](const char* name) {
        return client.value(0, QString::fromLatin1(name)).toString();
    };
    // The name comes from ENTIDADE_NOME, then LGRUPO, then cadcli's clnt1. Blank tests use the
    // trimmed text, so a value of spaces counts as missing, but a chosen value prints untrimmed.
    QString name = ENTIDADE_NOME;
    if (name.trimmed().isEmpty())
        name = LGRUPO.trimmed().isEmpty() ? column("clnt1") : LGRUPO;
    setLabel(QStringLiteral("Nome"), name);
    setLabel(QStringLiteral("MesRef"), NOMEMES + u'/' + column("mexer"));
    setLabel(QStringLiteral("cidade"), column("cid"));
    // The cadcli result already read is passed on, so the query runs once.
    fillSignatures(client);
}

void TDmAnexo21::fillSignatures(const fb::ResultSet& client) {
    // Slot 0 fills nome1/cargo1, slot 1 fills nome2/cargo2 and slot 2 fills the ordinator labels.
    // A slot that nothing fills prints empty.
    QString names[3]; // centre, left, right (the ordinator's place)
    QString offices[3];
    if (!ENTIDADE.trimmed().isEmpty()) {
        // The signature document's row of the entity, as the other annexes read it.
        data::TDmTCE& tce = dmTce();
        // VerificaAssinatura is called for the entity before CdsAssinatura is read.
        tce.VerificaAssinatura(ENTIDADE);
        const dataset::Dataset& signatures = tce.CdsAssinatura;
        // An inactive dataset or one at eof leaves every slot empty.
        const bool found = signatures.active() && !signatures.eof();
        const char* sides[] = {"CENTRO", "ESQUERDA", "DIREITA"};
        for (int i = 0; i < 3 && found; ++i) {
            names[i] =
                signatures.value(QStringLiteral("NOME_") + QLatin1String(sides[i])).toString();
            offices[i] =
                signatures.value(QStringLiteral("CARGO_") + QLatin1String(sides[i])).toString();
        }
    } else {
        // Without an entity, the centre and left places come from the client row and the
        // ordinator's place from the variables.
        names[0] = client.value(0, QStringLiteral("conn")).toString();
        offices[0] = client.value(0, QStringLiteral("con")).toString();
        names[1] = client.value(0, QStringLiteral("pren")).toString();
        offices[1] = client.value(0, QStringLiteral("pre")).toString();
        names[2] = VarOrdenaDespesaNome;
        offices[2] = VarOrdenaDespesaCargo;
    }
    setLabel(QStringLiteral("nome1"), names[0]);
    setLabel(QStringLiteral("cargo1"), offices[0]);
    setLabel(QStringLiteral("nome2"), names[1]);
    setLabel(QStringLiteral("cargo2"), offices[1]);
    setLabel(QStringLiteral("pplbNomeOrdenador"), names[2]);
    setLabel(QStringLiteral("pplbCargoOrdenador"), offices[2]);
    // findItem may return null, and then nothing is hidden. Otherwise the line shows only when the
    // ordinator's name or office is not blank.
    if (report::Item* line = relatorio().layout().findItem(QStringLiteral("pplbLinhaOrdenador")))
        line->visible = !names[2].trimmed().isEmpty() || !offices[2].trimmed().isEmpty();
}

} // namespace qarvel::annexes
