#pragma once

#include <QString>
#include <QVariant>

// The stored and typed texts of benefit arguments, read strictly. StrToVar reads a
// text that is no number as 0; these routines tell such a text apart.

// True when the text is a value of the field type: a whole number (blanks around it
// allowed) for the integer types, a decimal number with "." for the float and
// currency types, a date "dd.mm.yyyy" for the date-time type (a blank text is no
// date), any text for the string type.
bool ArgTextConverts(const QString &Text, int FieldType);
// The value of the text (StrToVar) when it converts, else Null.
QVariant ArgTextToVarOrNull(const QString &Text, int FieldType);
