#pragma once

#include "data/error/Errors.h"
#include "dataset/Dataset.h"

#include <QVariantList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qarvel::dataset::test {

// Opens `dataset` with `defs` and appends `rows`, one value per field in order.
inline void createWithRows(Dataset& dataset, const std::vector<FieldDef>& defs,
                           const std::vector<QVariantList>& rows) {
    dataset.createDataSet(defs);
    for (const QVariantList& row : rows) {
        dataset.append();
        for (int i = 0; i < row.size(); ++i)
            dataset.field(i).setValue(row[i]);
        dataset.post();
    }
    dataset.first();
}

// The text of `field` on every visible row, in order.
inline QStringList column(Dataset& dataset, const QString& field) {
    QStringList values;
    for (dataset.first(); !dataset.eof(); dataset.next())
        values << dataset.fieldByName(field).asString();
    return values;
}

// The message of the data::AppError that `action` throws; empty when it throws none.
inline QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const data::AppError& error) {
        return error.text();
    }
    return QString();
}

} // namespace qarvel::dataset::test
