#pragma once

#include <QStringList>

// The program-wide list of the 28 regions. It is empty until FillRegions runs at
// start-up; a test may clear it.
QStringList &RegionList();
// Fills RegionList with the 28 regions in their fixed order (it is emptied first, so
// a second call leaves the same 28 names).
void FillRegions();
