/*
 * Fields hold no value of their own. Each read fetches the cell from the owning Dataset through
 * cellOf, converts it to the requested type with convertCell, and maps a null result to that
 * type's default. Each write converts the value to the field's own type, shortens an over-long
 * string, and passes the cell to the dataset's setCell.
 */
#include "dataset/Field.h"

#include "dataset/Dataset.h"

namespace qarvel::dataset {

// The definition is passed through normalizedFieldDef, so def() returns the normalized form rather
// than the caller's.
Field::Field(Dataset& dataset, FieldDef def, FieldKind kind, LookupDef lookup)
    : m_dataset(dataset), m_def(normalizedFieldDef(std::move(def))), m_kind(kind),
      m_lookup(std::move(lookup)) {}

const Cell& Field::cell() const {
    return m_dataset.cellOf(*this);
}

Cell Field::converted(FieldType type) const {
    return convertCell(cell(), type, name());
}

bool Field::isNull() const {
    return dataset::isNull(cell());
}

QVariant Field::value() const {
    return cellToVariant(cell());
}

QString Field::asString() const {
    return cellToString(cell());
}

qint64 Field::asInteger() const {
    const Cell value = converted(FieldType::LargeInt);
    // After conversion the cell is either null or holds a qint64, and null reads as 0.
    return dataset::isNull(value) ? 0 : std::get<qint64>(value);
}

double Field::asFloat() const {
    const Cell value = converted(FieldType::Float);
    return dataset::isNull(value) ? 0.0 : std::get<double>(value);
}

format::Money Field::asMoney() const {
    const Cell value = converted(FieldType::Currency);
    return dataset::isNull(value) ? format::Money() : std::get<format::Money>(value);
}

bool Field::asBoolean() const {
    const Cell value = converted(FieldType::Boolean);
    return !dataset::isNull(value) && std::get<bool>(value);
}

QDate Field::asDate() const {
    const Cell value = converted(FieldType::Date);
    return dataset::isNull(value) ? QDate() : std::get<QDate>(value);
}

QDateTime Field::asDateTime() const {
    const Cell value = converted(FieldType::DateTime);
    return dataset::isNull(value) ? QDateTime() : std::get<QDateTime>(value);
}

QByteArray Field::asBytes() const {
    const Cell value = converted(FieldType::Blob);
    return dataset::isNull(value) ? QByteArray() : std::get<QByteArray>(value);
}

void Field::assign(const Cell& value) {
    Cell result = convertCell(value, type(), name());
    // A size of 0 or less means no limit. The cut happens after conversion, so a value converted
    // to text is also cut: with size 3, "ABCDE" is stored as "ABC".
    if (type() == FieldType::String && size() > 0) {
        if (auto* text = std::get_if<QString>(&result); text && text->size() > size())
            text->truncate(size());
    }
    m_dataset.setCell(*this, std::move(result));
}

void Field::setValue(const QVariant& value) {
    assign(cellFromVariant(value, type(), name()));
}

void Field::setAsString(const QString& value) {
    // An empty text is stored as null, not as an empty string.
    assign(value.isEmpty() ? Cell() : Cell(value));
}

void Field::setAsInteger(qint64 value) {
    assign(value);
}

void Field::setAsFloat(double value) {
    assign(value);
}

void Field::setAsMoney(format::Money value) {
    assign(value);
}

void Field::setAsBoolean(bool value) {
    assign(value);
}

void Field::setAsDate(const QDate& value) {
    // An invalid date becomes null, matching what asDate returns for null.
    assign(value.isValid() ? Cell(value) : Cell());
}

void Field::setAsDateTime(const QDateTime& value) {
    assign(value.isValid() ? Cell(value) : Cell());
}

void Field::setAsBytes(const QByteArray& value) {
    assign(value.isEmpty() ? Cell() : Cell(value));
}

void Field::clear() {
    // Stores null directly, skipping conversion and truncation.
    m_dataset.setCell(*this, Cell());
}

} // namespace qarvel::dataset
