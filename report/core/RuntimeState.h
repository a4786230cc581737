#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace qarvel::report {

class CompiledReport;

// What changes while a report is laid out and must come back when a kept-together group is
// laid out again on the next page: variables, the changes handlers made, the current rows.
struct RuntimeState {
    std::vector<QVariant> variables;
    std::vector<char> itemVisible;
    std::vector<char> itemHasText;
    std::vector<QString> itemText;
    std::vector<char> bandVisible;
    std::vector<int> currentRow; // per body

    void init(const CompiledReport& report);
};

} // namespace qarvel::report
