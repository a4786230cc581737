#pragma once

#include "data/format/Money.h"
#include "dataset/Cell.h"
#include "dataset/FieldType.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace qarvel::dataset {

class Dataset;

// Where a lookup field finds its value: the row of `dataset` whose `lookupKeyFields` equal this
// dataset's `keyFields` ("FICHA", or several names joined by ';'); the value is that row's
// `resultField`. No matching row gives null. The key fields are data fields; the lookup
// dataset must outlive the field, and its filter hides rows from the lookup.
struct LookupDef {
    QString keyFields;
    Dataset* dataset = nullptr;
    QString lookupKeyFields;
    QString resultField;
};

// One column of a dataset, read and written on the dataset's current row (or on the row being
// calculated inside the calculated-fields handler). Reading a null value gives an empty text,
// zero, false or an invalid date; reading a closed dataset gives null. asString is plain text,
// the same on every machine: numbers with a point, dates as dd/MM/yyyy, booleans True/False;
// formatted output goes through format::Formatter.
class Field {
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const FieldDef& def() const { return m_def; }
    const QString& name() const { return m_def.name; }
    FieldType type() const { return m_def.type; }
    int size() const { return m_def.size; }
    FieldKind kind() const { return m_kind; }
    const LookupDef& lookup() const { return m_lookup; }
    int index() const { return m_index; }
    Dataset& dataset() const { return m_dataset; }

    bool isNull() const;
    QVariant value() const;
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    format::Money asMoney() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    // Setters convert to the field's type; texts longer than a string field's size are cut.
    void setValue(const QVariant& value);
    void setAsString(const QString& value);
    void setAsInteger(qint64 value);
    void setAsFloat(double value);
    void setAsMoney(format::Money value);
    void setAsBoolean(bool value);
    void setAsDate(const QDate& value);
    void setAsDateTime(const QDateTime& value);
    void setAsBytes(const QByteArray& value);
    void clear();

private:
    friend class Dataset;
    Field(Dataset& dataset, FieldDef def, FieldKind kind, LookupDef lookup);

    const Cell& cell() const;
    Cell converted(FieldType type) const;
    void assign(const Cell& value);

    Dataset& m_dataset;
    FieldDef m_def;
    FieldKind m_kind;
    LookupDef m_lookup;
    int m_index = -1;
    bool m_persistent = true;
};

} // namespace qarvel::dataset
