#pragma once

#include "annexes/common/AnnexModule.h"

namespace qarvel::annexes {

// What the IN 022/2007 annexes share: the month's name in the header ("Março/2024"), the place
// line dated on the last day of the month the module computes itself (the commands hand over
// neither the two-digit month nor the date), and the title without the link group's name.
class In22AnnexModule : public AnnexModule {
public:
    using AnnexModule::AnnexModule;

protected:
    void fillHeader() override;
    QString headerName() const override;

    int exerciseYear() const;
    // First and last day of the reference month.
    QDate firstDay() const;
    QDate lastDay() const;
    // The sum of a money column over the rows of a dataset.
    static format::Money columnTotal(dataset::Dataset& rows, const QString& field);
    // part / whole x 100 formatted "#,0.00", and "0,00" when `whole` is zero: the ratio labels
    // of the totals.
    QString ratioText(format::Money part, format::Money whole) const;
};

} // namespace qarvel::annexes
