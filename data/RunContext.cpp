/*
 * Supplies the twelve Portuguese month names with January first, so month number m is found at
 * index m - 1.
 */
#include "data/RunContext.h"

namespace qarvel::data {

QStringList RunContext::monthNames() {
    return {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
            QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
            QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
            QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
}

} // namespace qarvel::data
