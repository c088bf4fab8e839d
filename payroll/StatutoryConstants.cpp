#include "StatutoryConstants.h"

double StatutoryMRZ(int Year, int Month)
{
    // The changes within a year are not kept yet: the year's value holds for every month.
    (void)Month;
    switch (Year) {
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
    default:
        // Up to 2002 the wage was 100; from 2009 on it is 240.
        return Year <= 2002 ? 100 : 240;
    }
}
