#pragma once

#include <array>

#include <QVariant>

#include "QdValues.h"

// The ten argument values of a benefit, arguments 1..10 at index 0..9; a Null
// value (VarNull()) is no value.
using TObezVidArgValues = std::array<QVariant, 10>;

// Ten Null values.
inline TObezVidArgValues NullObezArgs()
{
    TObezVidArgValues values;
    values.fill(VarNull());
    return values;
}

// True for a Null and for an empty value.
inline bool IsNullObezArg(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// The working values of one benefit: its days and sums and its ten arguments. Also
// a filter and a set of preset values, where zero days and sums and Null arguments
// mean "any" or "none". The default value is the empty one.
struct TAutoGenInfo
{
    int BrDni = 0;              // days paid by the social-security fund
    int BrDniRL = 0;            // days at the employer's cost
    long double Suma = 0;       // sum paid by the fund
    long double SumaRL = 0;     // sum at the employer's cost
    TObezVidArgValues Args = NullObezArgs();
};
