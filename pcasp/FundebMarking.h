#pragma once

#include "pcasp/IPCASP.h"

#include <QStringList>

namespace qarvel::data {
class Tdm;
}

namespace qarvel::pcasp {

// Marks the commitments of the basic-education fund by expense type: its professionals'
// share ('FM', kinds 4 to 6) first, then its other expenses ('FO', kinds 7 to 9), so that a
// commitment matching both ends as 'FO'. Commitments already carrying the type are left as
// they are; no mark is ever cleared.
class FundebMarking {
public:
    enum class Mark { Professionals, Others };

    // The update that gives `mark` to the commitments selected by a budget-link condition
    // over DESDIS (alias B) and DESPES (alias A).
    static QString updateStatement(Mark mark, const QString& condition);
    // The update statements in the order they run.
    static QStringList statements(IPCASP& engine);
    // Builds the entity's engine and runs the statements on Conexao, each in a transaction of
    // its own, again when it collides with another workstation marking at the same moment.
    // Returns the rows they changed (a commitment marked 'FM', then 'FO' counts twice).
    static int mark(data::Tdm& dm);
};

} // namespace qarvel::pcasp
