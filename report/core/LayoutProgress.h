#pragma once

#include <exception>
#include <functional>

namespace qarvel::report {

// What a long layout tells and asks on its way: the pages laid out so far, and whether the user
// asked to stop. Either may be left empty.
struct LayoutProgress {
    std::function<void(int pages)> pagesLaidOut;
    std::function<bool()> cancelRequested;
};

// A layout the user stopped: nothing is printed or exported. Not an error to report.
class LayoutCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "layout cancelled"; }
};

} // namespace qarvel::report
