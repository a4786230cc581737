#pragma once

#include "pcasp/IPCASP.h"

#include <QString>

namespace qarvel::data {
class Tdm;
}

namespace qarvel::fb {
class Attachment;
}

namespace qarvel::pcasp {

// Marks the commitments of the basic-education fund by expense type: 'FO' (the fund's other
// expenses, kinds 7 to 9) where those conditions hold, otherwise 'FM' (its professionals'
// share, kinds 4 to 6) where these hold; the professionals are the older rule, so a commitment
// matching both ends as 'FO'. Commitments matching neither keep their type; no mark is ever
// cleared. One statement over the commitments, writing only those whose mark changes.
class FundebMarking {
public:
    // The marking statement with the engine's conditions of kinds 4 to 9, over DESDIS
    // (alias B) and DESPES (alias A).
    static QString statement(IPCASP& engine);
    // Runs the statement in a transaction of its own on `attachment` and commits it, again when
    // it collides with another workstation marking at the same moment. Returns the commitments
    // whose mark changed.
    static int run(fb::Attachment& attachment, const QString& statement);
    // Builds the entity's engine and runs the statement on Conexao, again on a collision.
    // Returns the commitments whose mark changed.
    static int mark(data::Tdm& dm);
};

} // namespace qarvel::pcasp
