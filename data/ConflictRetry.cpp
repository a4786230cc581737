/*
 * Decides whether a Firebird error is a conflict that another attempt may avoid, and reruns work
 * on such errors with a randomized pause that doubles up to a ceiling.
 */
#include "data/ConflictRetry.h"

#include "data/firebird/FirebirdError.h"

#include <QRandomGenerator>
#include <QThread>

#include <ibase.h>

#include <algorithm>

namespace qarvel::data {

bool isConflict(const fb::FirebirdError& error) {
    static const long conflicts[] = {
        isc_deadlock,
        isc_lock_conflict,
        isc_update_conflict,
        isc_lock_timeout,
        isc_obj_in_use,
        isc_no_dup,
        isc_unique_key_violation, // two workstations creating the same object
    };
    return std::any_of(std::begin(conflicts), std::end(conflicts),
                       [&error](long code) { return error.hasCode(code); });
}

int retryOnConflict(const ConflictRetry& retry, const std::function<void()>& work) {
    int pause = retry.pauseMilliseconds;
    for (int attempt = 1;; ++attempt) {
        try {
            work();
            return attempt;
        } catch (const fb::FirebirdError& error) {
            // A non-conflict error is rethrown at once; a conflict is rethrown only on the last
            // allowed attempt, so the caller sees the final error.
            if (!isConflict(error) || attempt >= retry.attempts)
                throw;
        }
        // The sleep lies between half the pause and the whole pause: with the defaults it is 50 to
        // 100 ms, and later bases are 200, 400, 800 and 1600. Six attempts give at most five
        // sleeps, so the 2000 ms cap is never reached.
        QThread::msleep(ulong(pause / 2 + int(QRandomGenerator::global()->bounded(pause / 2 + 1))));
        pause = std::min(pause * 2, retry.maxPauseMilliseconds);
    }
}

} // namespace qarvel::data
