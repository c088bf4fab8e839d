#pragma once

#include <functional>

#include <QString>

// The minimum monthly insurable income by economic activity and qualification group
// (2006 to 2011), and the rules that say which activity row applies and when the
// thresholds do not apply.

// The fields of the firm record (TFirmaInfo) that the row rules read: the firm's
// activity row of 2010 and of 2011 onwards, and whether it is a budget organisation.
struct TThresholdFirm
{
    qint32 porN_2010 = 0;
    qint32 porN_2011 = 0;
    bool Budget = false;
};

// The threshold of a qualification group (1 to 9) on an activity row for the year
// 2006 to 2011; 0 for other years, for row 0 or a row beyond the year's count, for
// group 0 or a group beyond the row's items, and for an empty or non-numeric item.
// Raises EQdException "Няма данни за минималните осигурителни доходи за <year> г."
// for a row within the year's count whose figures the program does not hold, asked
// with a group from 1 to 9.
double MinOsigDohodByRow(qint16 Year, int Group, int Row);

// MinOsigDohodByRow of the row the activity code maps to; 0 when it maps to none.
double MinOsigDohodByNKID(qint16 Year, int Group, const QString &Code);

// The per-year lookups behind MinOsigDohodByRow.
double MinOsigDohod2006(int Group, int Row);
double MinOsigDohod2007(int Group, int Row);
double MinOsigDohod2008(int Group, int Row);
double MinOsigDohod2009(int Group, int Row);
double MinOsigDohod2010(int Group, int Row);
double MinOsigDohod2011(int Group, int Row);

// The row of the central cooperative union: 70 before 2007, 73 in 2007 and 2008, 74
// in 2009 and 2010, 76 from 2011.
int CoopUnionActivityRow(qint16 Year);

// The row exempt from the thresholds: 65 up to 2008, 64 in 2009 and 2010, 68 from 2011.
int ExemptActivityRow(qint16 Year);

// False for the year's cooperative-union row and exempt row, and for every row of a
// budget organisation; true otherwise.
bool MinThresholdsApply(qint16 Year, int Row, const TThresholdFirm &Firm);

// The activity row that applies: for a department (Otdel not 0) its own row, asked of
// GetOtdelPorNomer (0 when the department is missing or no lookup is given);
// otherwise the firm's row, porN_2011 from 2011 and porN_2010 before.
int ActivityRowOf(qint16 Year, int Otdel, const TThresholdFirm &Firm,
                  const std::function<int(int Otdel)> &GetOtdelPorNomer);

// True when the row is 99. Otherwise false only when the thresholds apply to the
// firm's row of the year (porN_2011 after 2010, else porN_2010) and the code maps to
// a row other than 0 that differs from Row.
bool ActivityRowMatchesNKID(qint16 Year, int Row, const QString &Code,
                            const TThresholdFirm &Firm);
