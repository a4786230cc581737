#pragma once

#include "dataset/Dataset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qarvel::package {

// The rows of an annex's main dataset as an Excel workbook of one sheet: the annex's title
// lines on top, a bold header with the field names, one row per dataset row with typed cells
// (money as numbers in the format "#,##0.00", which spreadsheets show as 1.234,56 under the
// Brazilian locale; whole numbers as numbers; dates as dates) and a last row "TOTAL" with the
// sums of the money columns. Texts are always texts: nothing becomes a formula.
// Throws data::AppError when the workbook cannot be made.
QByteArray datasetXlsx(const dataset::Dataset& rows, const QStringList& titles);

// The title lines of an annex's sheet: its title, the entity (or the municipality) and the
// month.
QStringList sheetTitles(const QString& annexTitle, const QString& entity, const QString& month);

} // namespace qarvel::package
