#pragma once

#include "data/Connection.h"

#include <QString>

#include <optional>
#include <vector>

namespace qarvel::data {

// One revenue/expense link as the search window lists it.
struct LinkRow {
    QString vingrupo;
    QString vincodigo;
    QString vingruponome;
    QString vincodigonome;
};

// The rows of the link search window: with `usedOnly`, the links some revenue allotment,
// expense allotment or account detail uses; otherwise every link. Ordered by group and code.
class LinkSearch {
public:
    explicit LinkSearch(Connection& connection) : m_connection(connection) {}

    const std::vector<LinkRow>& CARREGA(bool usedOnly);
    const std::vector<LinkRow>& rows() const { return m_rows; }
    // The row of a group and code, as the selection moves to it.
    std::optional<LinkRow> locate(const QString& vingrupo, const QString& vincodigo) const;

    static const QString kUsedLinksSql;
    static const QString kAllLinksSql;

private:
    Connection& m_connection;
    std::vector<LinkRow> m_rows;
};

} // namespace qarvel::data
