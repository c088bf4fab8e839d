#pragma once

#include <QString>

#include "TRate.h"
#include "TRateCode.h"

// The statutory contribution rates of 2001 to 2011.
//
// The percentages are held exactly, in thousandths of a percent, and the shares are
// added exactly: a rate is a TRate; its fraction as a double or a single float comes
// out through TRate's named conversions.

// The rate of a code (12.8 %, the fraction 0.128): the employer's share when
// bit 31 is set plus the employee's share when bit 30 is set. Every year outside
// 2001-2011 gives 0, and so does a kind without a rate in the year. The month matters
// only in 2007 (months up to 9, months from 10); a month outside 1-12 counts as the
// nearest of the two.
//
// Kind 16 (labour-accident fund) takes TzpbRate of the year and of the activity code
// that GetFirmaNKIDOfYear gives for the firm's code FirmaNKID2008 (NKID2008 of the
// firm record); no other kind reads FirmaNKID2008.
//
// Raises EQdException naming the table and the year when the share asked for is one
// the program has no data for (kind 1, category 3, employment programme, 2008).
TRate ContributionRate(TRateCode Code, int Year, int Month, const QString &FirmaNKID2008);

// For years after 2008 sets Code to the firm's code FirmaNKID2008; for earlier years
// leaves Code untouched.
void GetFirmaNKIDOfYear(int Year, QString &Code, const QString &FirmaNKID2008);

// The fields of an obligations line (TParagraph) that decide its rate.
struct ParagraphRateFields
{
    TRateCode Code = 0; // the line's rate code
    quint8 Old = 0;     // 0 born after 1959, 1 born before 1960, 2 either
    quint8 Sluz = 0;    // 0 employer, 1 employee, 2 both
    quint8 Cat1 = 0;    // not 0: the line covers labour category 1
    quint8 Cat2 = 0;
    quint8 Cat3 = 0;
};

// The rate of an obligations line: the employer's share (EmployeeSide
// false) or the employee's share (true). 0 for a line with rate code 0 and for a
// line that does not carry the side asked for. FirmaNKID2008 is the firm's activity
// code, as ContributionRate takes it. This is the rate logic of
// TDolmOperator::ParagraphRate.
TRate ParagraphRateOf(const ParagraphRateFields &Line, int Year, bool EmployeeSide, int Month,
                      const QString &FirmaNKID2008);
