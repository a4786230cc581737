#include "app/FundebExpenseMarking.h"

#include "pcasp/FundebMarking.h"

namespace qarvel::app {

void FundebExpenseMarking::mark(data::Tdm& dm) {
    pcasp::FundebMarking::mark(dm);
}

} // namespace qarvel::app
