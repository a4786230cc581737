#pragma once

#include "dataset/Cell.h"

#include <QString>

#include <memory>
#include <vector>

namespace qarvel::dataset {

class Dataset;

// A row filter in the small expression language of the annexes:
//   condition  := comparison | "(" expression ")"
//   expression := condition { (AND | OR) condition }      AND binds tighter than OR
//   comparison := operand ("=" | "<>" | "<" | ">" | "<=" | ">=") operand
//   operand    := field | 'text' | number | month(field) | year(field) | day(field)
// Keywords and names are case-insensitive; a quote inside a text is doubled ('D''Ávila').
// A constant is read as the type of the field it is compared with ("ANO = '2023'" compares
// numbers, "DATA > '01/03/2023'" dates). Texts compare exactly for = and <>, and by
// compareText for the other operators; a null text counts as empty, any other null value
// makes the comparison false.
class FilterExpression {
public:
    // Throws data::AppError for bad syntax, unknown fields and constants of the wrong type.
    FilterExpression(const QString& text, const Dataset& dataset);
    ~FilterExpression();

    bool matches(const std::vector<Cell>& cells) const;
    // True when it reads calculated or lookup fields, which must be filled first.
    bool readsComputedFields() const { return m_readsComputed; }

    struct Node;

private:
    std::unique_ptr<Node> m_root;
    bool m_readsComputed = false;
};

} // namespace qarvel::dataset
