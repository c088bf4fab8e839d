#pragma once

#include <QString>

#include "RecordEntry.h"
#include "TInfoRecord.h"

class ClaimsSettings;
class IClaimsClock;

// The outcome of a tab's check: the entry as the tab puts it back (trimmed on tabs
// 1 to 3), the record built from it and the gathered messages (empty when the
// record may be stored).
struct RecordCheckResult {
    RecordEntry entry;
    TInfoRecord record;
    QString errors;
    bool ok() const { return errors.isEmpty(); }
};

// The record check of an entry tab. The record starts from the fixed values of
// its kind (Field1 and Field2 from the settings, "ZUVWIN", "0" for the unused
// dates of tabs 2 to 4) and takes every value that passes its check. Only the IBAN
// check may show a box of its own (a character it does not allow).
RecordCheckResult ValidateRecord(const RecordEntry &entry, const ClaimsSettings &settings,
                                 const IClaimsClock &clock);

// False when the 13th character of the IBAN is "3", "8" or "9".
bool IsIbanAccountTypeAllowed(const QString &iban);
