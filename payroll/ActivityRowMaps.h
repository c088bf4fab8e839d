#pragma once

#include <span>

#include <QString>

// The maps from economic-activity codes to the numbered rows of a year's list of
// activities (the rows of the threshold tables and of the activity-list editions).

// One entry of a year's map: a code prefix of 2 to 4 digits and the row it maps to.
struct TNKID_to_PorNomer_map
{
    const char *NKID;
    int PorNomer;
};

// The map that serves the year, in table order: the 2006 map for 2006, the 2007
// map for 2007 and 2008, the 2009 and 2010 maps for those years, the 2011 map from
// 2011 on; empty before 2006. Entries are tried in this order and the first whose
// prefix begins the code wins, so a longer prefix stands before the shorter one it
// refines.
std::span<const TNKID_to_PorNomer_map> activityRowMapOf(int Year);

// True when the year's map gives no row to "2330", "3310" and every code beginning
// with "90" (the maps of 2007 on).
bool activityRowMapSkipsExcludedCodes(int Year);

// The row of an activity code for the year; 0 before 2006, when no prefix begins the
// code, and, with the maps of 2007 on, for "2330", "3310" and codes beginning with "90".
int ActivityRowOfNKID(qint16 Year, const QString &Code);
