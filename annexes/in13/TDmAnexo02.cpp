/*
 * Declares Annex 02 with one statement, qrAnalitico, and asks whether zero-balance accounts print.
 * It fills the statement's values with a balance filter "Z" and an order "O" taken from TC02ORDEM.
 * The header's balance date is computed from Tag and the exercise year before the base header is
 * filled.
 */
#include "annexes/in13/TDmAnexo02.h"

#include "data/RunContext.h"

namespace qarvel::annexes {

TDmAnexo02::TDmAnexo02(ModuleContext& context) : AnnexModule(context, declaration()) {}

AnnexDeclaration TDmAnexo02::declaration() {
    AnnexDeclaration d(QStringLiteral("TDmAnexo02"), QStringLiteral("QARVEL_02.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"), QStringLiteral("QARVEL Anexo 2"));
    d.listingAfterPrint = true;
    d.entityTable = QStringLiteral("DESCON");
    // The name is the detail's description and the bank's name together: both are kept whole.
    d.statement(QStringLiteral("qrAnalitico"))
        .withFields({textField("GRUPO", 8), textField("NOMEGRUPO", 50), textField("BALCO", 6),
                     textField("NOME", 122), textField("BANCO", 3), textField("CONTA", 12),
                     moneyField("SALDO")});
    d.main(QStringLiteral("qrAnalitico"), QStringLiteral("ppDBPipeline1"));
    d.header.placeLabel = QStringLiteral("cidade");
    d.signatures = SignatureEntity::ZeroWhenAll;
    return d;
}

void TDmAnexo02::askQuestions(data::Interaction& ui, const data::RunContext& run) {
    VarTC02Ordem = run.VarTC02Ordem;
    // The answer is kept as the text "Sim" or "Não", and only "Não" changes the statement.
    ImpZeradas = ui.askYesNo(data::question::ZeroBalanceAccounts, QStringLiteral("CONFIRMAÇÃO"),
                             QStringLiteral("Deseja imprimir contas com saldo zerado?"),
                             data::MessageIcon::Question, true)
                     ? QStringLiteral("Sim")
                     : QStringLiteral("Não");
}

void TDmAnexo02::addStatementValues(StatementValues& values) const {
    // With "Não", a detail remains only when its ORDCAI credits less debits, over the months up to
    // Tag, sum to something other than 0. A detail with no entries counts as 0 through COALESCE
    // and is left out.
    values.insert(QStringLiteral("Z"),
                  ImpZeradas == QStringLiteral("Não")
                      ? SqlFragment::code(
                            " AND COALESCE((SELECT SUM(CAST(ORDCAI.CREDI AS NUMERIC(14,2)) - "
                            "CAST(ORDCAI.DEBIT AS NUMERIC(14,2))) FROM ORDCAI WHERE ORDCAI.CONTA "
                            "= DD.CONTA AND ORDCAI.CONTAD = DD.CONTAD AND EXTRACT(MONTH FROM "
                            "DTLAN)<= '") +
                            SqlFragment::number(Tag) + SqlFragment::code("'), 0) <> 0 ")
                      : SqlFragment());
    // Within the group: by accounting code, by account number, or by bank and account number.
    SqlFragment order;
    // Every case sorts by the first column, the group, before anything else. Any TC02ORDEM outside
    // 0 to 2 falls to the default and sorts by group alone.
    switch (VarTC02Ordem) {
    case 0:
        order = SqlFragment::code(" 1, 3 ");
        break;
    case 1:
        order = SqlFragment::code(" 1, 6 ");
        break;
    case 2:
        order = SqlFragment::code(" 1, 5, 6 ");
        break;
    default:
        order = SqlFragment::code(" 1 ");
        break;
    }
    values.insert(QStringLiteral("O"), order);
}

void TDmAnexo02::fillHeader() {
    // The command hands over no last day: the balance date is the month's own.
    DTFIM = lastDayOfMonth(Tag, dmTce().Mexer.toInt());
    AnnexModule::fillHeader();
    setLabel(QStringLiteral("ppLabel19"),
             formatter().formatDate(QStringLiteral("dd/mm/yyyy"), DTFIM));
}

} // namespace qarvel::annexes
