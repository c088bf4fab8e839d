#pragma once

#include <QString>

// The conversions of a region field over the program's region list (RegionList):
// the clerk may type a region's number instead of its name.

// The text shown on entering the field: the region's 1-based number in the list for
// a region name, empty for any other text.
QString RegionEnteringText(const QString &Text);

// The region a field holds on leaving it: a number from 1 to the list's length
// (with or without leading zeros) becomes that region's name, a region name stays,
// anything else becomes empty.
QString RegionLeavingText(const QString &Text);

// The text is one of the region names (letter case ignored, blanks around trimmed).
bool IsRegionName(const QString &Text);
