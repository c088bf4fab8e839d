#pragma once

#include <QString>
#include <QVariant>

// Values and Variants. The routines below tell these kinds of value apart, each held
// in a QVariant as follows:
// empty = an invalid QVariant; Null = a valid QVariant with isNull() (a typed null
// read from a table, or VarNull()); small integer = short; integer = int or
// qlonglong; single = float; double = double; currency = Currency; date = QDate or
// QDateTime; string = QString; boolean = bool; byte = uchar.

// Variant kind numbers (varXxx), as those routines compare them.
enum TVarKind {
    varEmpty = 0, varNull = 1, varSmallint = 2, varInteger = 3, varSingle = 4, varDouble = 5,
    varCurrency = 6, varDate = 7, varOleStr = 8, varBoolean = 11, varByte = 17, varString = 256
};

// Field-type codes (ftXxx) used by these routines.
enum TFieldTypeCode {
    ftUnknown = 0, ftString = 1, ftSmallint = 2, ftInteger = 3, ftWord = 4, ftBoolean = 5,
    ftFloat = 6, ftCurrency = 7, ftDate = 9, ftDateTime = 11, ftAutoInc = 14, ftBlob = 15
};

QVariant VarNull();
bool VarIsNull(const QVariant &value);
bool VarIsEmpty(const QVariant &value);
// The kind number of a value (the QMetaType id for a kind without a number above).
int VarKindOf(const QVariant &value);

int VarToIntDef(const QVariant &value);
// Reads a whole number as StrToVar and VarToIntDef read one: leading blanks, an
// optional sign, digits and nothing else, in the range of int. False (and Number
// untouched) for any other text.
bool TextToWholeNumber(const QString &Text, int &Number);
// A whole number typed into a box (blanks around it allowed) from Low to High. False
// (and Number untouched) for any other text or a number outside the limits.
bool TextToWholeNumberIn(const QString &Text, int Low, int High, int &Number);
bool VariantIsZero(const QVariant &value);
QString QdVarToStr(const QVariant &value, int decimals);
QVariant StrToVar(const QString &text, int fieldType);
QVariant IfVar(bool condition, const QVariant &thenValue, const QVariant &elseValue);
QString TypeToString(int fieldType, int size);
