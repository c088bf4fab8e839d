#include "StatutoryConstants.h"

namespace {

// The minimum wage in whole leva.
int minimumWage(int Year, int Month)
{
    switch (Year) {
    case 2001:
        if (Month <= 3)
            return 79;
        return Month <= 9 ? 85 : 100;
    case 2003:
        return 110;
    case 2004:
        return 120;
    case 2005:
        return 150;
    case 2006:
        return 160;
    case 2007:
        return 180;
    case 2008:
        return 220;
    case 2011:
        return Month <= 8 ? 240 : 270;
    default:
        // Up to 2002 the wage was 100; from 2009 on it is 240.
        return Year <= 2002 ? 100 : 240;
    }
}

} // namespace

Currency StatutoryMRZ(int Year, int Month)
{
    return Currency::fromInt(minimumWage(Year, Month));
}
