/*
 * Fills the header shared by the IN 022/2007 annexes and derives the reference month's dates from
 * the exercise year in Mexer and the month number in Tag. It also totals money columns and formats
 * ratio labels through percentage().
 */
#include "annexes/in22/In22AnnexModule.h"

#include "annexes/in22/Percentage.h"
#include "dataset/Dataset.h"

namespace qarvel::annexes {

void In22AnnexModule::fillHeader() {
    const HeaderDecl& header = declaration().header;
    setLabel(header.nameLabel, headerName());
    setLabel(header.monthLabel, NOMEMES + u'/' + dmTce().Mexer);
    // The place line is the client's city in upper case, followed by the last day of the reference
    // month written out in long form.
    setLabel(header.placeLabel,
             dmTce().CidadeCli.toUpper() + QStringLiteral(", ") +
                 formatter().formatDate(QStringLiteral("DD \"de\" MMMMM \"de\" YYYY"), lastDay()));
}

QString In22AnnexModule::headerName() const {
    return ENTIDADE_NOME.trimmed().isEmpty() ? dmTce().NomeCli : ENTIDADE_NOME;
}

// QString::toInt yields 0 when Mexer is not numeric text, and both dates below are built on this
// year.
int In22AnnexModule::exerciseYear() const {
    return dmTce().Mexer.toInt();
}

QDate In22AnnexModule::firstDay() const {
    return QDate(exerciseYear(), Tag, 1);
}

QDate In22AnnexModule::lastDay() const {
    return lastDayOfMonth(Tag, exerciseYear());
}

// Moves the dataset's cursor from the first row to past the last, so a caller that needs a
// position must set it again. An empty dataset returns a default Money.
format::Money In22AnnexModule::columnTotal(dataset::Dataset& rows, const QString& field) {
    format::Money total;
    for (rows.first(); !rows.eof(); rows.next())
        total += rows.fieldByName(field).asMoney();
    return total;
}

// Part 250 and whole 1000 give a percentage of 25. The zero check keeps percentage() from dividing
// by zero.
QString In22AnnexModule::ratioText(format::Money part, format::Money whole) const {
    return whole.isZero()
               ? QStringLiteral("0,00")
               : formatter().formatMoney(QStringLiteral("#,0.00"), percentage(part, whole));
}

} // namespace qarvel::annexes
