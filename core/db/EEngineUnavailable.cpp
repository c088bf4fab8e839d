/*
 * Makes a database error from a message alone, without native code.
 */
#include "EEngineUnavailable.h"

EEngineUnavailable::EEngineUnavailable(const QString &message) : EDatabaseError(message) {}
