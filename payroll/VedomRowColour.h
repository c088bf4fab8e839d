#pragma once

#include <QDate>

// The colour of a payroll row in the sheet, by its state.
enum class TVedomRowColour { Red, Yellow, Green, Violet, White };

// Red when more days were worked than the month has working days (any day worked
// while the month has none set), else yellow when the row has an end date, else green
// with a start date, else violet with days of compensation under art. 222, else white.
// A null date and the empty date (day 0) count as none.
TVedomRowColour VedomRowColour(double otrDni, int brDni, const QDate &endDate, const QDate &begDate,
                               double dniObezCh222);
