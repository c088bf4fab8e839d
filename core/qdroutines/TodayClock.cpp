/*
 * Takes the day from the system clock, in local time.
 */
#include "TodayClock.h"

QDate SystemToday()
{
    return QDate::currentDate();
}
