/*
 * Loads revenue/expense links from the database into m_rows, sorted by group and code, and finds a
 * row in that list by its key. CARREGA must run before rows() or locate() see anything; each call
 * replaces the list.
 */
#include "data/LinkSearch.h"

#include <algorithm>
#include <tuple>

namespace qarvel::data {

// The inner join drops links whose group is missing; a link counts as used when any of the three
// allotment or detail tables names its group and code.
const QString LinkSearch::kUsedLinksSql = QStringLiteral(
    "SELECT A.* , VINGRUPO.VINGRUPONOME FROM VINCODIGO A INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO "
    "= "
    "A.VINGRUPO WHERE EXISTS (SELECT 1 FROM RECDIS WHERE RECDIS.VINGRUPO = A.VINGRUPO AND "
    "RECDIS.VINCODIGO = A.VINCODIGO) OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.VINGRUPO = "
    "A.VINGRUPO AND DESDIS.VINCODIGO = A.VINCODIGO) OR EXISTS (SELECT 1 FROM DESCON_DETALHE DD "
    "WHERE DD.VINGRUPO = A.VINGRUPO AND DD.VINCODIGO = A.VINCODIGO) ORDER BY A.VINGRUPO, "
    "A.VINCODIGO");

// The left join keeps links with no matching group, and their group name reads as empty.
const QString LinkSearch::kAllLinksSql = QStringLiteral(
    "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
    "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO");

const std::vector<LinkRow>& LinkSearch::CARREGA(bool usedOnly) {
    const fb::ResultSet result = m_connection.select(usedOnly ? kUsedLinksSql : kAllLinksSql);
    m_rows.clear();
    for (std::size_t i = 0; i < result.rows.size(); ++i)
        m_rows.push_back(LinkRow{result.value(i, QStringLiteral("VINGRUPO")).toString(),
                                 result.value(i, QStringLiteral("VINCODIGO")).toString(),
                                 result.value(i, QStringLiteral("VINGRUPONOME")).toString(),
                                 result.value(i, QStringLiteral("VINCODIGONOME")).toString()});
    // The index on "VINGRUPO;VINCODIGO" keeps equal keys in the order they came.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const LinkRow& a, const LinkRow& b) {
        // The comparison is by text, not by number: code "10" sorts before "9".
        return std::tie(a.vingrupo, a.vincodigo) < std::tie(b.vingrupo, b.vincodigo);
    });
    return m_rows;
}

// A linear scan that returns the first exact, case-sensitive match of both fields.
std::optional<LinkRow> LinkSearch::locate(const QString& vingrupo, const QString& vincodigo) const {
    for (const LinkRow& row : m_rows) {
        if (row.vingrupo == vingrupo && row.vincodigo == vincodigo)
            return row;
    }
    return std::nullopt;
}

} // namespace qarvel::data
