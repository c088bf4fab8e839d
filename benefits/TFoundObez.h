#pragma once

#include <QList>

class TObezVid;

// One kind found among a person's loaded records, and whether some record of the
// kind has a non-zero sum, employer sum, days and employer days. Vid is the kind
// object of the first such record: owned by that record, valid while the enumerator
// holds its records.
struct TFoundObez
{
    int VidID = 0;
    bool HasSuma = false;
    bool HasSumaRL = false;
    bool HasBrDni = false;
    bool HasBrDniRL = false;
    const TObezVid *Vid = nullptr;
};

using TArrayOfFoundObezs = QList<TFoundObez>;
