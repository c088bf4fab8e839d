/*
 * Reads the system clock afresh on each call, keeping no state.
 */
#include "SystemClaimsClock.h"

QDateTime SystemClaimsClock::now() const
{
    return QDateTime::currentDateTime();
}
