/*
 * Declares annex 01, a trial balance of the month, printing statement CdsRel through
 * ppDBPipeline1. addStatementValues fills the UG column, the entity filter and the month from the
 * selection. beforePrint runs on the loaded main dataset and cancels printing when it holds no
 * rows. fillHeader adds the month's name to the shared header.
 */
#include "annexes/in13/TdmAnexo01_2013.h"

#include "data/CommonRoutines.h"
#include "dataset/Dataset.h"

namespace qarvel::annexes {

TdmAnexo01_2013::TdmAnexo01_2013(ModuleContext& context) : AnnexModule(context, declaration()) {}

AnnexDeclaration TdmAnexo01_2013::declaration() {
    AnnexDeclaration d(QStringLiteral("TdmAnexo01_2013"), QStringLiteral("QARVEL_01.RTM"));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"), QStringLiteral("QARVEL Anexo 1"));
    d.listingAfterPrint = true;
    d.statement(QStringLiteral("CdsRel"))
        .withFields({integerField("UG"), textField("BALCO", 21), textField("TITCO", 90),
                     textField("SISTEMA", 1), textField("TIPO", 1), textField("D_C", 1),
                     moneyField("SI_DB"), moneyField("SI_CR"), moneyField("MV_DB"),
                     moneyField("MV_CR"), moneyField("SF_DB"), moneyField("SF_CR")});
    d.main(QStringLiteral("CdsRel"), QStringLiteral("ppDBPipeline1"));
    d.header = HeaderDecl{QStringLiteral("P"), QString(), QStringLiteral("cidade")};
    d.signatures = SignatureEntity::ZeroWhenAll;
    return d;
}

void TdmAnexo01_2013::addStatementValues(StatementValues& values) const {
    // The link does not apply here: one entity's postings, or every entity's under UG 0.
    const QString entity = ENTIDADE.trimmed();
    // Without an entity, every row gets the literal UG 0. With one, the rows carry their own A.UG.
    values.insert(QStringLiteral("UG"), entity.isEmpty() ? SqlFragment::code(" 0 AS UG, ")
                                                         : SqlFragment::code(" A.UG, "));
    // FILTRO adds a condition only for a selected entity, comparing UG with the trimmed entity as
    // a quoted constant.
    values.insert(QStringLiteral("FILTRO"), entity.isEmpty() ? SqlFragment()
                                                             : SqlFragment::code(" AND UG = ") +
                                                                   SqlFragment::quoted(entity) +
                                                                   SqlFragment::code(" "));
    // The month goes in as quoted text.
    values.insert(QStringLiteral("mm"), SqlFragment::quoted(MES));
}

bool TdmAnexo01_2013::beforePrint() {
    // An empty main dataset shows a warning, and returning false stops the print.
    if (mainDataset()->recordCount() > 0)
        return true;
    data::MensagemOK(context().ui, QStringLiteral("Sem valores para imprimir!"),
                     data::DialogKind::Warning);
    return false;
}

void TdmAnexo01_2013::fillHeader() {
    // The shared labels are set first, and PMES is added after them.
    AnnexModule::fillHeader();
    setLabel(QStringLiteral("PMES"), NOMEMES);
}

} // namespace qarvel::annexes
