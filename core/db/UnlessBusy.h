#pragma once

#include <utility>

#include "EDatabaseError.h"

// How the table check, the repair and the upgrade treat a failed statement: the
// failure tells something about the table or the statement, and the caller goes on
// without what it wanted; a busy or locked database tells nothing about either and
// is raised, so that the whole operation stops.

// Raises the error when it is a busy or locked database; returns otherwise.
inline void RaiseWhenBusy(const EDatabaseError &error)
{
    if (error.isBusyOrLocked())
        throw error;
}

// Runs the work: true when it ends normally, false when it raises an EDatabaseError
// other than a busy or locked database (which is passed on, as is any other
// exception).
template <typename Work>
bool SucceedsUnlessBusy(Work &&work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const EDatabaseError &error) {
        if (error.isBusyOrLocked())
            throw;
        return false;
    }
}
