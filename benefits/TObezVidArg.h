#pragma once

#include <array>

#include <QString>

#include "QdValues.h"

// The description of one of the ten arguments of a benefit kind. A slot without an
// argument has an empty Name and Caption, the integer type, width 0, no AutoKey and
// no flags.
struct TObezVidArg
{
    // Bits of Flags.
    enum : unsigned char {
        HasDefault = 1,   // a default per period (dolmObezDefs)
        Continues = 2,    // a continuing record takes it over from last month's
        ManualOnly = 4,   // shown only when the record is entered by hand
        NeverShown = 8
    };

    // The name the lookups by name compare with; empty: the slot holds no argument.
    QString Name;
    // The label of the argument's edit box.
    QString Caption;
    // ftInteger, ftFloat or ftDateTime: how the stored text converts to a value and
    // which check the edit box applies.
    int FieldType = ftInteger;
    // The width of the edit box in pixels.
    int Width = 0;
    // The dolmVedom column the value is mirrored to on save; empty: none.
    QString AutoKey;
    unsigned char Flags = 0;

    bool isUsed() const { return !Name.isEmpty(); }
    bool has(unsigned char flag) const { return (Flags & flag) != 0; }
};

// The ten argument descriptions of a kind; index 0 is argument 1.
using TObezVidArgs = std::array<TObezVidArg, 10>;
