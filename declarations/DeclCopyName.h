#pragma once

#include <QString>

// Names of the copies of the declaration files.

// The digits of a value that goes into a copy's name (a BULSTAT or an EGN). Raises
// EQdException naming the value when it holds no digit: nothing may be copied then.
QString DeclNameDigits(const QString &what, const QString &value);

// The suffix of a declaration-1 copy: "_", the digits of the BULSTAT, "_", the year
// in four and the month in two digits.
QString Dekl1CopySuffix(const QString &Bulstat, int Year, int Month);

// The suffix of the copy of an owner's annual declaration 6: "_", the digits of the
// BULSTAT, "_", the digits of the EGN, "_" and the year in four digits.
QString Dekl6SamoosigCopySuffix(const QString &Bulstat, const QString &EGN, int Year);
