#pragma once

#include <QString>

#include "TSaveOptions.h"

class TDolmOperator;
struct TDeclRunState;

// The steps of declaration 1 that SaveDekl1 runs around the file: the generation of
// the month's records, the preview and the copy of the file. The program gives the
// real ones; tests script them.
class IDekl1Steps
{
public:
    virtual ~IDekl1Steps() = default;
    // Fills the month's records of dolmDisk (keeps them when nothing changed).
    virtual void GenerateDekl1(int Year, int Month, bool Force) = 0;
    // The clerk's review and choice; Accepted false when the preview was closed.
    virtual TSaveOptions ShowDekl1Preview(int Year, int Month) = 0;
    // Copies the data folder's file of the type under its name with the suffix and
    // remembers the copy's full path in the run state; every failure is an exception
    // (a silent EAbort when the clerk chose no target).
    virtual void CopyDeclFile(int FileType, const QString &Suffix) = 0;
};

// The whole flow of declaration 1 for a month on the operator's data folder (the
// folder name ends with "/"): generation, preview, "EMPL2000.TXT" in the folder, the
// copy, the month's lock and the message with the counts and the copy's path. False
// when the clerk closed the preview without confirming (nothing written); true
// otherwise. An error of any step propagates and leaves the month unlocked.
bool SaveDekl1(int Year, int Month, TDolmOperator &Operator, const QString &DataFolder,
               IDekl1Steps &Steps, TDeclRunState &State);
