#pragma once

#include "Currency.h"

// The statutory minimum monthly wage of a month, used when a month has no wage of
// its own (the default month record and the seed of the month data). The yearly
// values hold for every month, except where the law changed the minimum wage
// within a year: 2001 (79.00 up to March, 85.00 from April to September, 100.00
// from October) and 2011 (240.00 up to August, 270.00 from September).
Currency StatutoryMRZ(int Year, int Month);
