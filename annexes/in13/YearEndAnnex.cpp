/*
 * Helpers shared by the year-end annexes. The exercise year comes from Mexer and the reference
 * month from Tag. Entity and link selections become SQL fragments for the procedures, but only
 * after checks that throw data::AppError with a Portuguese message. The header labels are filled
 * according to the Header kind chosen at construction.
 */
#include "annexes/in13/YearEndAnnex.h"

#include "data/SqlText.h"
#include "data/error/Errors.h"

#include <limits>

namespace qarvel::annexes {

namespace {

// The procedures declare their link parameters VARCHAR(3).
constexpr int kLinkLength = 3;

// A typed value as a message shows it: whole when short, its start otherwise.
QString shown(const QString& typed) {
    // Texts over 40 characters are cut to their first 40 plus "…" for messages.
    constexpr int kShown = 40;
    return typed.size() <= kShown ? typed : typed.left(kShown) + QStringLiteral("…");
}

SqlFragment linkLiteral(const QString& typed, const QString& what) {
    // Trimmed first, so surrounding spaces do not count: "AB " passes as "AB", while "ABCD"
    // throws. Empty text is passed as an empty quoted literal.
    const QString value = typed.trimmed();
    if (value.size() > kLinkLength)
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("O %1 \"%2\" tem mais de %3 caracteres.")
                                 .arg(what, shown(value))
                                 .arg(kLinkLength));
    return SqlFragment::quoted(value);
}

} // namespace

YearEndAnnex::YearEndAnnex(ModuleContext& context, AnnexDeclaration declaration, Header header)
    : AnnexModule(context, std::move(declaration)), m_header(header) {}

int YearEndAnnex::exerciseYear() const {
    // The year is read from the first four characters of Mexer.
    return dmTce().Mexer.left(4).toInt();
}

QDate YearEndAnnex::monthEnd() const {
    // A Tag outside 1 to 12, such as 0, falls back to December, which gives the exercise's last
    // day.
    return lastDayOfMonth(Tag >= 1 && Tag <= 12 ? Tag : 12, exerciseYear());
}

SqlFragment YearEndAnnex::entityNumber() const {
    const QString code = ENTIDADE.trimmed();
    bool ok = false;
    const qlonglong value = code.toLongLong(&ok);
    // The trimmed code must be integer text, parse as a long long, and fit in an int. "12" passes,
    // "12a" throws, and 3000000000 throws for exceeding int.
    if (!data::isIntegerText(code) || !ok || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        throw data::AppError(
            data::AppError::Kind::Other,
            QStringLiteral("O código da entidade \"%1\" não é um número.").arg(shown(code)));
    return SqlFragment::number(value);
}

SqlFragment YearEndAnnex::linkGroup() const {
    return linkLiteral(VINGRUPO, QStringLiteral("grupo de vínculo"));
}

SqlFragment YearEndAnnex::linkCode() const {
    return linkLiteral(VINCODIGO, QStringLiteral("código de vínculo"));
}

void YearEndAnnex::addProcedureSelection(StatementValues& values,
                                         const SqlFragment& separator) const {
    // With an entity, ${ENT} selects the "_ENT" form and ${E} puts the number and separator in
    // front of the other arguments.
    const bool entity = hasEntity();
    values.insert(QStringLiteral("ENT"), entity ? SqlFragment::code("_ENT") : SqlFragment());
    values.insert(QStringLiteral("E"), entity ? entityNumber() + separator : SqlFragment());
    // The link fragments are built with or without an entity, so an over-long link throws in
    // either case.
    values.insert(QStringLiteral("vg"), linkGroup());
    values.insert(QStringLiteral("vc"), linkCode());
}

void YearEndAnnex::addDecreeSelection(StatementValues& values) const {
    const bool entity = hasEntity();
    // Without an entity these procedures still take the argument, as NULL.
    values.insert(QStringLiteral("E"), entity ? entityNumber() : SqlFragment::code("NULL"));
    values.insert(QStringLiteral("FECHA"),
                  entity ? SqlFragment::code(" )") : SqlFragment::code(")"));
    values.insert(QStringLiteral("vg"), linkGroup());
    values.insert(QStringLiteral("vc"), linkCode());
}

void YearEndAnnex::fillHeader() {
    const HeaderDecl& header = declaration().header;
    const QString year = QString::number(exerciseYear());
    setLabel(header.nameLabel, headerName());
    // Exercise headers name only the year; the other kinds use the month name and the year.
    if (m_header == Header::Exercise)
        setLabel(header.monthLabel, QStringLiteral("EXERCICIO DE ") + year);
    else
        setLabel(header.monthLabel, NOMEMES + u'/' + year);
    const QString city = dmTce().CidadeCli;
    switch (m_header) {
    case Header::MonthName:
        // Uppercased city followed by the month's last day written out in words.
        setLabel(
            header.placeLabel,
            city.toUpper() + QStringLiteral(", ") +
                formatter().formatDate(QStringLiteral("DD \"de\" MMMMM \"de\" YYYY"), monthEnd()));
        break;
    case Header::Inventory:
        // Only the city is set here.
        setLabel(header.placeLabel, city);
        break;
    case Header::Exercise:
        setLabel(header.placeLabel, city);
        // Only this kind fills "nomedata" here, with the month's last day.
        setLabel(QStringLiteral("nomedata"),
                 formatter().formatDate(QStringLiteral("dddddd"), monthEnd()));
        break;
    }
}

} // namespace qarvel::annexes
