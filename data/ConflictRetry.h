#pragma once

#include <functional>

namespace qarvel::fb {
class FirebirdError;
}

namespace qarvel::data {

// How work that may collide with another workstation's tries again.
struct ConflictRetry {
    int attempts = 6;
    // The pause before the second attempt; it doubles up to the maximum, with a random part so
    // that workstations that collided do not collide again.
    int pauseMilliseconds = 100;
    int maxPauseMilliseconds = 2000;
    // For transactions the work starts itself: a lock held by another transaction is waited
    // for this long before the attempt fails.
    int lockTimeoutSeconds = 5;
};

// Whether an error is a conflict with another transaction (a lock held, a row or a metadata
// record changed or created at the same moment) that a new attempt may avoid.
bool isConflict(const fb::FirebirdError& error);

// Runs `work`, and again after a pause when it fails on a conflict, up to the attempts
// allowed; the error of the last attempt (or any other error) propagates. Returns the attempts
// made.
int retryOnConflict(const ConflictRetry& retry, const std::function<void()>& work);

} // namespace qarvel::data
