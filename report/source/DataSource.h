#pragma once

#include <QStringList>
#include <QVariant>

namespace qarvel::report {

// The rows a report pipeline reads. Values are QVariants: QString, qlonglong, double,
// format::Money, QDate, QDateTime, bool or QByteArray (images); an invalid QVariant is null.
class DataSource {
public:
    virtual ~DataSource() = default;

    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    // Moves to the first row; eof() is true at once for an empty source.
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The named field of the current row; an unknown field or a null value gives QVariant().
    virtual QVariant value(const QString& field) const = 0;
};

} // namespace qarvel::report
