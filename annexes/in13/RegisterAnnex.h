#pragma once

#include "annexes/common/AnnexModule.h"

#include <QDate>

#include <optional>

namespace qarvel::annexes {

// An annex read with one statement from one of the product's registers (debts, assets,
// transfers between entities). The month is Tag, 0 when the command runs without one; the
// entity code enters its statement as a number; the header names the month or the exercise,
// the client's city and the day the report prints.
class RegisterAnnex : public AnnexModule {
public:
    enum class Period { Month, Exercise };

protected:
    RegisterAnnex(ModuleContext& context, AnnexDeclaration declaration, Period period);

    // The declaration every register annex shares: its listing, its statement `dataset` with
    // `fields`, its pipeline and its header labels.
    static AnnexDeclaration declare(const char* module, const char* templateFile, int annex,
                                    const char* dataset, const char* pipeline,
                                    const char* listingComment,
                                    std::initializer_list<dataset::FieldDef> fields);

    // The last day of the month in Tag; without a month, the last day of the previous
    // exercise (the first day of the next month less one day).
    QDate referenceDate() const;
    // The selected entity's code; none when all entities are selected. Throws data::AppError
    // when the code is not a whole number, before any statement is built.
    std::optional<qint64> entityCode() const;
    // The selected entity as " AND P.EMPRESA_PAT LIKE '<code>'": the code is a checked number,
    // so the LIKE holds no wildcard and matches that entity only.
    SqlFragment assetEntityFilter() const;

    void fillHeader() override;

private:
    int exerciseYear() const;

    Period m_period;
};

} // namespace qarvel::annexes
