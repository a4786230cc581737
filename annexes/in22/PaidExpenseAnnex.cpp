/*
 * Declares the paid-expense annexes' grouped statement and passes it the first and last day of the
 * reference month as dd.MM.yyyy dates. The member bound to an entity also gets an optional
 * condition on the selected entity. The health flag swaps the project/activity field and launch
 * date for the functional code and payment date.
 */
#include "annexes/in22/PaidExpenseAnnex.h"

namespace qarvel::annexes {

PaidExpenseAnnex::PaidExpenseAnnex(ModuleContext& context, AnnexDeclaration declaration,
                                   bool byEntity)
    : In22AnnexModule(context, std::move(declaration)), m_byEntity(byEntity) {}

AnnexDeclaration PaidExpenseAnnex::paidDeclaration(const char* module, const char* templateFile,
                                                   const char* model, bool health) {
    AnnexDeclaration d(QString::fromLatin1(module), QString::fromLatin1(templateFile));
    d.listing(health ? QStringLiteral("Inst. Normativa 022/2007 - Saúde")
                     : QStringLiteral("Inst. Normativa 022/2007 - Educação"),
              QString::fromUtf8(model));
    d.listingAfterPrint = true;
    DatasetDecl& payments = d.statement(QStringLiteral("QREMPENHOS"));
    // Both variants keep PROC, CATEC, CONTA and SUM. Health lists CFPRO and DTPAG; education lists
    // PROJATIV and DTLAN.
    if (health)
        payments.withFields({textField("PROC", 12), textField("CFPRO", 21), textField("CATEC", 12),
                             textField("CONTA", 12), dateField("DTPAG"), moneyField("SUM")});
    else
        payments.withFields({textField("PROC", 12), textField("PROJATIV", 127),
                             textField("CATEC", 12), textField("CONTA", 12), dateField("DTLAN"),
                             moneyField("SUM")});
    d.main(QStringLiteral("QREMPENHOS"), QStringLiteral("ppDBPipeline1"));
    return d;
}

void PaidExpenseAnnex::addStatementValues(StatementValues& values) const {
    values.insert(QStringLiteral("INICIO"), SqlFragment::date(firstDay(), "dd.MM.yyyy"));
    values.insert(QStringLiteral("FIM"), SqlFragment::date(lastDay(), "dd.MM.yyyy"));
    // Without byEntity no E value is inserted at all. With it, a blank entity inserts an empty
    // fragment, so the statement covers every entity. Otherwise the trimmed code is quoted after "
    // AND DESDIS.EMPRESA = ", with spaces on both sides to join the surrounding statement text.
    if (m_byEntity)
        values.insert(QStringLiteral("E"), ENTIDADE.trimmed().isEmpty()
                                               ? SqlFragment()
                                               : SqlFragment::code(" AND DESDIS.EMPRESA = ") +
                                                     SqlFragment::quoted(ENTIDADE.trimmed()) +
                                                     SqlFragment::code(" "));
}

} // namespace qarvel::annexes
