#pragma once

#include "annexes/in22/In22AnnexModule.h"

namespace qarvel::annexes {

// Which kind of resources a paid restos-a-pagar annex lists; it decides the source column and
// which of the shared layout's titles the exercise year shows.
enum class PayablesKind { Education, Fundeb, Health };

// The paid restos-a-pagar annexes of IN 022/2007 (education 04, 05, 10, 10A and health 14, 15):
// one statement "QREMPENHOS" over the month's payments on commitments carried from earlier
// exercises, one line per apportioned payment, and the total paid. Each pair splits the same
// kind of commitments by whether the earmarked account of that kind paid them.
class PaidPayablesAnnex : public In22AnnexModule {
protected:
    PaidPayablesAnnex(ModuleContext& context, AnnexDeclaration declaration, PayablesKind kind);

    static AnnexDeclaration payablesDeclaration(const char* module, const char* templateFile,
                                                const char* model, PayablesKind kind);

    void addStatementValues(StatementValues& values) const override;
    bool beforePrint() override;

private:
    // "145/2" for a payment of sub-commitment 2 of commitment 145, "145" without one.
    void ppDBText1GetText(QString& text, const report::PrintContext& row);
    void showItem(const char* item, bool visible);

    PayablesKind m_kind;
};

} // namespace qarvel::annexes
