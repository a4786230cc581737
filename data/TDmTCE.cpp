/*
 * Builds the SQL-mode listing of an annex in a list of lines and hands the joined text to the
 * interaction layer. Every form returns at once unless SQL_TAG is 1.
 */
#include "data/TDmTCE.h"

namespace qarvel::data {

namespace {

const QString kRule = QString(43, u'-');

} // namespace

// Creates the list on first use, so a listing exists only between its first appended line and the
// next show.
QStringList& TDmTCE::listing() {
    if (!m_listing)
        m_listing.emplace();
    return *m_listing;
}

void TDmTCE::SQL_ANEXOS(const QString& instruction, const QString& model, const QString& sql) {
    if (SQL_TAG != 1)
        return;
    SQL_ANEXOS(instruction, model);
    SQL_ANEXOS(sql);
    SQL_ANEXOS();
}

void TDmTCE::SQL_ANEXOS(const QString& instruction, const QString& model) {
    if (SQL_TAG != 1)
        return;
    listing() << QStringLiteral(" ") << instruction << kRule << QString() << QString()
              << QStringLiteral("Modelo: ") + model << kRule;
}

void TDmTCE::SQL_ANEXOS(const QString& sql) {
    if (SQL_TAG != 1)
        return;
    listing() << QString() << QString() << QStringLiteral("SQL: ") << QString() << sql << QString();
}

void TDmTCE::SQL_ANEXOS() {
    if (SQL_TAG != 1)
        return;
    // The list is joined with newlines, then reset before it is shown, so the next header starts a
    // new listing.
    const QString text = listing().join(u'\n');
    m_listing.reset();
    m_ui.sqlListing(text);
}

} // namespace qarvel::data
