/*
 * Picks a row's colour by the first test that holds: 23 days worked against 22 gives Red even with
 * an end date set.
 */
#include "VedomRowColour.h"

#include "QdDates.h"

TVedomRowColour VedomRowColour(double otrDni, int brDni, const QDate &endDate, const QDate &begDate,
                               double dniObezCh222)
{
    if (otrDni > brDni)
        return TVedomRowColour::Red;
    if (!IsEmptyDate(endDate))
        return TVedomRowColour::Yellow;
    if (!IsEmptyDate(begDate))
        return TVedomRowColour::Green;
    if (dniObezCh222 > 0)
        return TVedomRowColour::Violet;
    return TVedomRowColour::White;
}
