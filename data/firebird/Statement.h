#pragma once

#include "data/firebird/Value.h"

#include <QString>

#include <memory>
#include <vector>

namespace qarvel::fb {

class Transaction;

// What a result column holds, enough to build typed dataset fields from it.
struct ColumnInfo {
    enum class Kind {
        Text,
        SmallInt,
        Integer,
        BigInt,
        Scaled,
        Double,
        Date,
        Time,
        Timestamp,
        TextBlob,
        BinaryBlob,
        Boolean
    };
    QString name; // the alias, as a select list names it
    QString relation;
    Kind kind = Kind::Text;
    int size = 0;  // characters for texts
    int scale = 0; // decimals for scaled integers
    bool nullable = true;
};

// A prepared statement with positional ('?') parameters.
class Statement {
public:
    Statement(Transaction& transaction, const QString& sql); // prepares; throws FirebirdError
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int parameterCount() const;
    void execute(const std::vector<Value>& parameters = {});
    // Moves to the next row of a select; false after the last one.
    bool fetch();

    bool returnsRows() const;
    int columnCount() const;
    const ColumnInfo& column(int index) const;
    int columnIndex(const QString& name) const; // case-insensitive; -1 when absent
    Value value(int index) const;
    int affectedRows() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qarvel::fb
