#pragma once

#include <exception>
#include <utility>

#include "ErrorLog.h"

// Runs the body of a slot or a callback of a window; whatever it raises ends in the
// application-wide handler, so nothing unwinds through Qt.
template <typename Body>
void RunGuarded(Body &&body)
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
}
