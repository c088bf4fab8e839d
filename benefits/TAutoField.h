#pragma once

#include <QString>
#include <QVariant>

#include "QdValues.h"

// The description of one edit box that the field generator of a window builds at
// run time: a label (Caption followed by ":") above an edit box of the width, whose
// text is the value written by QdVarToStr with 4 decimals. The tag identifies the
// value when it is read back through its ValueType (StrToVar).
//
// Tags of the benefit window: 1..10 the kind's argument of that number, -1 BrDni
// (days paid by the fund), -4 BrDniRL (days at the employer's cost), -2 Suma, -3
// SumaRL.
struct TAutoField
{
    enum : int { TagBrDni = -1, TagSuma = -2, TagSumaRL = -3, TagBrDniRL = -4 };

    int Tag = 0;
    int ValueType = ftString;   // ftInteger, ftFloat, ftDateTime, ftString, ftBoolean
    QString Caption;
    int Width = 0;
    QVariant Value;
};
