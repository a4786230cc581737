/*
 * Declares the paid restos-a-pagar annexes' statement over the month's payments and passes it the
 * month's first and last day. Before printing, it adjusts the shared layout by PayablesKind and
 * exercise year. Health takes the resource text from a lookup on the account; the other kinds read
 * RECUR from the statement itself. Column ppDBText1 shows the commitment number with its
 * sub-commitment.
 */
#include "annexes/in22/PaidPayablesAnnex.h"

#include "report/core/Report.h"

namespace qarvel::annexes {

PaidPayablesAnnex::PaidPayablesAnnex(ModuleContext& context, AnnexDeclaration declaration,
                                     PayablesKind kind)
    : In22AnnexModule(context, std::move(declaration)), m_kind(kind) {}

AnnexDeclaration PaidPayablesAnnex::payablesDeclaration(const char* module,
                                                        const char* templateFile, const char* model,
                                                        PayablesKind kind) {
    AnnexDeclaration d(QString::fromLatin1(module), QString::fromLatin1(templateFile));
    d.listing(kind == PayablesKind::Health ? QStringLiteral("Inst. Normativa 022/2007 - Saúde")
                                           : QStringLiteral("Inst. Normativa 022/2007 - Educação"),
              QString::fromUtf8(model));
    d.listingAfterPrint = true;
    DatasetDecl& payments = d.statement(QStringLiteral("QREMPENHOS"));
    payments.withFields({integerField("NEMPG"), integerField("NUMSUB"), textField("PROCESSO", 12),
                         dateField("DTPAG"), textField("CONTA", 12), moneyField("VAPAG"),
                         moneyField("VADEM"), integerField("ORDPG"), textField("NOME", 50),
                         textField("CATEC", 12), textField("CFPRO", 21)});
    if (kind == PayablesKind::Health) {
        // The account's resource text, found by the account number the annex prints: the
        // account's code and number differ, and the code would find no account or another one.
        d.statement(QStringLiteral("lookconta"));
        // Matches the payment's CONTA against lookconta's CONTAC and copies that row's RECUR into
        // the 60-character field recur. lookconta is declared just above so the lookup can name
        // it.
        payments.lookup(textField("recur", 60), QStringLiteral("CONTA"),
                        QStringLiteral("lookconta"), QStringLiteral("CONTAC"),
                        QStringLiteral("RECUR"));
    } else {
        // Education and FUNDEB append RECUR as a 21-character field after the eleven shared
        // fields.
        payments.fields.push_back(textField("RECUR", 21));
    }
    d.main(QStringLiteral("QREMPENHOS"), QStringLiteral("ppDBPipeline1"));
    d.onGetText(QStringLiteral("ppDBText1"), &PaidPayablesAnnex::ppDBText1GetText);
    return d;
}

void PaidPayablesAnnex::addStatementValues(StatementValues& values) const {
    values.insert(QStringLiteral("INICIO"), SqlFragment::date(firstDay(), "dd.MM.yyyy"));
    values.insert(QStringLiteral("FIM"), SqlFragment::date(lastDay(), "dd.MM.yyyy"));
}

bool PaidPayablesAnnex::beforePrint() {
    // The exercise year is compared as the text it is kept in.
    const QString& year = dmTce().Mexer;
    switch (m_kind) {
    case PayablesKind::Education: {
        // Four-digit years compare as text in numeric order. "2005" shows the resource title and
        // the type labels; "2006" hides them.
        const bool shown = year <= QStringLiteral("2005");
        for (const char* item : {"titRecurso", "lblTipo", "lblTipoEI", "lblTipoEF", "lblTipoEO"})
            showItem(item, shown);
        break;
    }
    case PayablesKind::Fundeb:
        // FUNDEB hides the resource title whatever the year and retitles the source column "Tipo".
        showItem("titRecurso", false);
        setLabel(QStringLiteral("titFonte"), QStringLiteral("Tipo"));
        break;
    case PayablesKind::Health: {
        // Health shows its source and resource titles, field and lines only through "2005"; "2006"
        // and later hide them.
        const bool shown = year < QStringLiteral("2006");
        for (const char* item :
             {"titFonte", "titRecurso", "ppDBRecur", "linRecurTit", "linRecurFim"})
            showItem(item, shown);
        break;
    }
    }
    return true;
}

void PaidPayablesAnnex::ppDBText1GetText(QString& text, const report::PrintContext& row) {
    text = row.value(QStringLiteral("NEMPG")).toString();
    // toInt gives 0 for a missing or non-numeric NUMSUB, which prints the commitment number alone.
    const int sub = row.value(QStringLiteral("NUMSUB")).toInt();
    if (sub != 0)
        text += u'/' + QString::number(sub);
}

void PaidPayablesAnnex::showItem(const char* item, bool visible) {
    // A name the layout does not contain is skipped without effect.
    if (report::Item* found = relatorio().layout().findItem(QString::fromLatin1(item)))
        found->visible = visible;
}

} // namespace qarvel::annexes
