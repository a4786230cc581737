/*
 * Sums the month's accounting movements straight from the database and compares two sets of such
 * sums. readSourceTotals runs a fixed list of aggregate queries, each filtered by month and
 * optionally by entity, and labels each result. totalDifferences matches totals by label and
 * reports only those whose values differ.
 */
#include "history/SourceTotals.h"

#include "data/format/Formatter.h"

namespace qarvel::history {

std::vector<SourceTotal> readSourceTotals(data::Connection& connection, int month,
                                          const QString& entity) {
    // The entity is a parameter; without one, "? IS NULL" keeps every row.
    const struct {
        // The name is both the printed label and the key totalDifferences matches on; renaming one
        // makes archived totals and current totals no longer line up.
        const char* name;
        // Each query takes three parameters in order: the month, then the entity twice, once for
        // the IS NULL test and once for the comparison; CAST gives the parameter a type in both
        // places.
        const char* sql;
    } totals[] = {
        {"Débitos dos lançamentos contábeis do mês",
         "SELECT SUM(DEBIT) AS T FROM CONDIA_TCE WHERE EXTRACT(MONTH FROM DATAE) = ? AND "
         "(CAST(? AS VARCHAR(10)) IS NULL OR UG = CAST(? AS VARCHAR(10)))"},
        {"Créditos dos lançamentos contábeis do mês",
         "SELECT SUM(CREDI) AS T FROM CONDIA_TCE WHERE EXTRACT(MONTH FROM DATAE) = ? AND "
         "(CAST(? AS VARCHAR(10)) IS NULL OR UG = CAST(? AS VARCHAR(10)))"},
        {"Empenhos do mês",
         "SELECT SUM(E.VADEM) AS T FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE "
         "EXTRACT(MONTH FROM E.DATAE) = ? AND (CAST(? AS VARCHAR(10)) IS NULL OR D.EMPRESA = "
         "CAST(? AS VARCHAR(10)))"},
        {"Liquidações do mês",
         "SELECT SUM(L.VADEM) AS T FROM DESLIQ L INNER JOIN DESPES E ON E.PKEMP = L.PKEMP INNER "
         "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE EXTRACT(MONTH FROM L.DATAE) = ? AND (CAST(? AS "
         "VARCHAR(10)) IS NULL OR D.EMPRESA = CAST(? AS VARCHAR(10)))"},
        {"Pagamentos do mês",
         "SELECT SUM(R.VALOR) AS T FROM RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP = "
         "R.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE EXTRACT(MONTH FROM R.DTLAN) = ? "
         "AND (CAST(? AS VARCHAR(10)) IS NULL OR D.EMPRESA = CAST(? AS VARCHAR(10)))"},
        {"Receita do mês",
         "SELECT SUM(E.VAREC) AS T FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA WHERE "
         "EXTRACT(MONTH FROM E.DTLAN) = ? AND (CAST(? AS VARCHAR(10)) IS NULL OR R.EMPRESA = "
         "CAST(? AS VARCHAR(10)))"},
        {"Movimento bancário do mês",
         "SELECT SUM(O.CREDI - O.DEBIT) AS T FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = "
         "O.CONTA WHERE EXTRACT(MONTH FROM O.DTLAN) = ? AND (CAST(? AS VARCHAR(10)) IS NULL OR "
         "C.EMPRESA = CAST(? AS VARCHAR(10)))"},
    };
    // A blank entity becomes a null value, which makes "IS NULL" true for every row; otherwise the
    // trimmed text filters by entity.
    const fb::Value who =
        entity.trimmed().isEmpty() ? fb::Value() : fb::Value::text(entity.trimmed());
    std::vector<SourceTotal> result;
    for (const auto& total : totals) {
        // The queries filter by month alone, so the year is whichever one the connection's
        // database holds; the same value who is bound to both entity placeholders.
        const fb::ResultSet rows = connection.select(QString::fromLatin1(total.sql),
                                                     {fb::Value::integer(month), who, who});
        // Labels are non-ASCII UTF-8 literals, hence fromUtf8, while the SQL is plain ASCII and
        // read as Latin-1.
        result.push_back(
            {QString::fromUtf8(total.name), rows.value(0, QStringLiteral("T")).toMoney()});
    }
    return result;
}

QStringList totalDifferences(const std::vector<SourceTotal>& published,
                             const std::vector<SourceTotal>& now) {
    const format::Formatter formatter;
    // A name missing from a list yields a default Money, which the header counts as zero.
    const auto valueIn = [](const std::vector<SourceTotal>& totals, const QString& name) {
        for (const SourceTotal& total : totals) {
            if (total.name == name)
                return total.value;
        }
        return format::Money();
    };
    QStringList names;
    // Names come from the published list first, then any new ones from the current list, so the
    // output follows the published order with added totals at the end.
    for (const auto* totals : {&published, &now})
        for (const SourceTotal& total : *totals)
            if (!names.contains(total.name))
                names << total.name;
    QStringList lines;
    for (const QString& name : names) {
        const format::Money before = valueIn(published, name);
        const format::Money after = valueIn(now, name);
        // Example: published 1000.00 and now 1200.00 under "Pagamentos do mês" give one line with
        // difference 200,00; equal values give no line.
        if (before == after)
            continue;
        // The pattern's second section covers negatives, so a drop shows with a leading minus.
        const QString pattern = QStringLiteral("#,0.00;-#,0.00");
        lines << QStringLiteral("%1: publicado %2; agora %3 (diferença %4)")
                     .arg(name, formatter.formatMoney(pattern, before),
                          formatter.formatMoney(pattern, after),
                          formatter.formatMoney(pattern, after - before));
    }
    return lines;
}

} // namespace qarvel::history
