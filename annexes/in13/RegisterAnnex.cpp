/*
 * Builds the declaration that the register annexes share, and the values their statements and
 * headers need. These are the exercise year checked as a number, the reference date counted from
 * Tag, and the entity code checked before it enters SQL as a quoted literal. The header's month
 * line depends on the Period chosen at construction.
 */
#include "annexes/in13/RegisterAnnex.h"

#include "data/SqlText.h"
#include "data/error/Errors.h"

namespace qarvel::annexes {

RegisterAnnex::RegisterAnnex(ModuleContext& context, AnnexDeclaration declaration, Period period)
    : AnnexModule(context, std::move(declaration)), m_period(period) {}

// Each call gives the listing the same normative title and names one statement after `dataset`. It
// makes that statement the main dataset of `pipeline` and points the place label at "cidade".
AnnexDeclaration RegisterAnnex::declare(const char* module, const char* templateFile, int annex,
                                        const char* dataset, const char* pipeline,
                                        const char* listingComment,
                                        std::initializer_list<dataset::FieldDef> fields) {
    AnnexDeclaration d(QString::fromLatin1(module), QString::fromLatin1(templateFile));
    d.listing(QStringLiteral("Inst. Normativa 013/2004"),
              QStringLiteral("QARVEL Anexo %1").arg(annex));
    d.statement(QString::fromLatin1(dataset), QString::fromUtf8(listingComment)).withFields(fields);
    d.main(QString::fromLatin1(dataset), QString::fromLatin1(pipeline));
    d.header.placeLabel = QStringLiteral("cidade");
    return d;
}

int RegisterAnnex::exerciseYear() const {
    bool ok = false;
    const int year = dmTce().Mexer.trimmed().toInt(&ok);
    // Anything that is not a whole number from 1900 to 9999 after trimming stops the annex, and
    // the message quotes the exercise text as it was.
    if (!ok || year < 1900 || year > 9999)
        throw data::AppError(
            data::AppError::Kind::Other,
            QStringLiteral("O exercício \"%1\" não é um ano válido.").arg(dmTce().Mexer));
    return year;
}

QDate RegisterAnnex::referenceDate() const {
    // The count starts from 1 January: Tag 3 in 2020 gives 1 April less a day, 31 March 2020, and
    // Tag 0 gives 31 December 2019.
    return QDate(exerciseYear(), 1, 1).addMonths(Tag).addDays(-1);
}

std::optional<qint64> RegisterAnnex::entityCode() const {
    const QString code = ENTIDADE.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 number = code.toLongLong(&ok);
    // Both checks must pass: the text must be integer text and must also fit in a qint64. Only a
    // code that passes both reaches the statement.
    if (!data::isIntegerText(code) || !ok) {
        // A pasted page of text would make the message unreadable; its start says enough.
        const QString shown = code.size() > 40 ? code.left(40) + QStringLiteral("...") : code;
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("O código da entidade \"%1\" não é um número: "
                                            "escolha a entidade na lista.")
                                 .arg(shown));
    }
    return number;
}

SqlFragment RegisterAnnex::assetEntityFilter() const {
    const std::optional<qint64> entity = entityCode();
    if (!entity)
        return SqlFragment();
    return SqlFragment::code(" AND P.EMPRESA_PAT LIKE ") +
           SqlFragment::quoted(QString::number(*entity));
}

void RegisterAnnex::fillHeader() {
    const HeaderDecl& header = declaration().header;
    setLabel(header.nameLabel, headerName());
    setLabel(header.monthLabel, m_period == Period::Month
                                    ? NOMEMES + u'/' + dmTce().Mexer
                                    : QStringLiteral("EXÉRCICIO DE ") + dmTce().Mexer);
    setLabel(header.placeLabel, dmTce().CidadeCli);
}

} // namespace qarvel::annexes
