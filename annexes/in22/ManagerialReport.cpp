/*
 * Shares the declaration, period and header of the managerial reports. The statement receives the
 * period from 1 January to the end of the reference month. The header shows the client or link
 * group, the month's name and the city. It derives directly from AnnexModule, so its city line
 * carries no date.
 */
#include "annexes/in22/ManagerialReport.h"

#include "data/RunContext.h"

namespace qarvel::annexes {

ManagerialReport::ManagerialReport(ModuleContext& context, AnnexDeclaration declaration)
    : AnnexModule(context, std::move(declaration)) {}

AnnexDeclaration ManagerialReport::managerialDeclaration(const char* module,
                                                         const char* templateFile,
                                                         const char* listingModel) {
    AnnexDeclaration d(QString::fromLatin1(module), QString::fromLatin1(templateFile));
    d.listing(QStringLiteral("Gerenciais"), QString::fromUtf8(listingModel));
    d.header =
        HeaderDecl{QStringLiteral("Nome"), QStringLiteral("MesRef"), QStringLiteral("cidade")};
    return d;
}

int ManagerialReport::exerciseYear() const {
    return dmTce().Mexer.toInt();
}

QDate ManagerialReport::periodStart() const {
    return QDate(exerciseYear(), 1, 1);
}

QDate ManagerialReport::periodEnd() const {
    // Tag is clamped to 1..12, so 0 ends the period on 31 January and 13 on 31 December.
    return lastDayOfMonth(qBound(1, Tag, 12), exerciseYear());
}

void ManagerialReport::addStatementValues(StatementValues& values) const {
    values.insert(QStringLiteral("DTINICIAL"), SqlFragment::date(periodStart(), "dd.MM.yyyy"));
    values.insert(QStringLiteral("DTFINAL"), SqlFragment::date(periodEnd(), "dd.MM.yyyy"));
}

QString ManagerialReport::headerName() const {
    // The test is made on VINGRUPO, but the name shown is LGRUPO.
    return VINGRUPO.trimmed().isEmpty() ? dmTce().NomeCli : LGRUPO;
}

void ManagerialReport::fillHeader() {
    const HeaderDecl& header = declaration().header;
    setLabel(header.nameLabel, headerName());
    // The same clamp gives a list index from 0 to 11; Tag 3 reads entry 2.
    setLabel(header.monthLabel,
             data::RunContext::monthNames().value(qBound(1, Tag, 12) - 1) + u'/' + dmTce().Mexer);
    setLabel(header.placeLabel, dmTce().CidadeCli);
}

} // namespace qarvel::annexes
