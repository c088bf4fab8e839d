#pragma once

#include <QString>

#include "TSaveOptions.h"

class TDolmOperator;
struct TDeclRunState;

// The steps of declaration 6 that the flows run around the file: the generation of
// the working record, the preview and the copy. The program gives the real ones;
// tests script them.
class IDekl6Steps
{
public:
    virtual ~IDekl6Steps() = default;
    virtual void GenerateDekl6(int Year, int Month) = 0;
    virtual void GenerateDekl6Samoosig(int Year, const QString &EGN) = 0;
    // The clerk's review; Accepted false when the preview was closed without writing.
    // Year and Month come back as the preview holds them.
    virtual TSaveOptions ShowDekl6Preview(int &Year, int &Month) = 0;
    // Copies the data folder's file of the type under its name with the suffix; every
    // failure is an exception.
    virtual void CopyDeclFile(int FileType, const QString &Suffix) = 0;
};

// Declaration 6 of a month on the operator's data folder (ending with "/"): the
// working record generated under the hourglass, the preview, "NRA62007.TXT" and its
// copy under "_<BULSTAT digits>_<yyyymm>". False when the preview was closed without
// writing (nothing written). The month is not locked and no message follows.
bool SaveDekl6(int Year, int Month, TDolmOperator &Operator, const QString &DataFolder, IDekl6Steps &Steps,
               TDeclRunState &State);

// The annual declaration 6 of the self-insured owner with the EGN: the same flow over
// the annual record, copied under "_<BULSTAT digits>_<EGN digits>_<yyyy>".
bool SaveDekl6Samoosig(int Year, const QString &EGN, TDolmOperator &Operator, const QString &DataFolder,
                       IDekl6Steps &Steps, TDeclRunState &State);
