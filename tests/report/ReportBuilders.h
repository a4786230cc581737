#pragma once

#include "data/format/Money.h"
#include "report/core/MemoryDataSource.h"
#include "report/core/Report.h"
#include "report/core/ReportLayout.h"

#include <QRectF>
#include <QString>
#include <QVariant>

#include <vector>

// Small builders that keep the layouts of the tests readable.
namespace qarvel::test {

report::Item label(const QString& name, const QString& text, const QRectF& geometry);
report::Item dataText(const QString& name, const QString& field, const QRectF& geometry,
                      const QString& format = QString());
report::Item sumOf(const QString& name, const QString& field, report::ResetScope reset,
                   const QString& group, const QRectF& geometry);
report::Item systemVariable(const QString& name, report::SystemVariableKind kind,
                            const QRectF& geometry);
report::Band band(report::BandKind kind, const QString& name, double height,
                  std::vector<report::Item> items, const QString& group = QString());

QVariant money(const char* text);

// A4 portrait, 10 mm margins, a 10 mm page header ("CABEÇALHO") and an 8 mm page footer with
// "Página X de Y" (sysPage) and the page's sum of VALOR (varPageSum); the detail band (5 mm)
// prints FICHA (detFicha, "00000") and VALOR (detValor); the summary prints the grand total
// (sumGeral). Bands start at y = 20 and must end by y = 279.
report::ReportLayout listLayout();

// Adds a group on `field` with a 6 mm header printing the field (hdr + name) and a 6 mm
// footer printing the group's sum of VALOR (sum + name).
void addGroup(report::ReportLayout& layout, const QString& name, const QString& field,
              bool keepTogether = false);

// Rows of ORGAO, UNIDADE, FICHA, VALOR.
struct ListRow {
    const char* orgao;
    const char* unidade;
    int ficha;
    qlonglong cents;
};
report::MemoryDataSource listSource(const std::vector<ListRow>& rows);

// A layout using every kind of item and every option, for round trips: landscape letter, two
// groups, a region, a sub-report with its own group, an image, shapes and lines.
report::ReportLayout richLayout();

// Texts of every page, one string per page joined by '|', for compact expectations.
QStringList pageTexts(const report::PageSet& pages);

} // namespace qarvel::test
