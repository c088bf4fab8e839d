#pragma once

#include <QChar>
#include <QString>

#include "Currency.h"

class DataSet;
enum class TDataSetState;

// The rules of an owner row (a dolmVedom row with Vid 1 and IsSobst 1) as the owners'
// editor applies them, without widgets: the texts of the list and the caption, the
// row's defaults when it is shown, the checks before it is stored, the columns
// derived from the editor's choices and the keys its fields accept.

// ---- Texts ----

// An entry of the owners' list: the EGN, a blank and Ime (Familia when Ime is empty).
QString SobstListText(const DataSet &Row);
// The editor's caption: "Собственици през " + month (no leading zero) + "." + year +
// " ", then "[нов собственик]" while a row is inserted or "[редактиране]" while one is
// edited.
QString SobstCaption(int Year, int Month, TDataSetState State);

// ---- The kind of self-insurance ----

// The kind is not offered to pensioners: Pod_Vid 1 or 3. Any other value, one outside
// 0..3 included, counts as not a pensioner.
bool SobstKindHidden(const DataSet &Row);
// The kind the editor shows: CustOsnZap rounded when it is 1 to 4, else the first.
int SobstKindShown(const DataSet &Row);

// ---- Showing a row ----

// The defaults of a row as it is shown: Vuznagr 0 (or null) takes OsnZap when that is
// not 0; a null SobBoln_UseLast or SobRBoln_UseLast becomes false. Only a value that
// changes is written (which puts the row into edit). True when one was written.
bool LoadSobstRow(DataSet &Row);

// Leaving the three names: when Familia is empty, Familia becomes the upper-cased
// ExtractFamilia of Ime and Iniciali the ExtractIniciali of Ime. True when written.
bool FillSobstNameParts(DataSet &Row);

// ---- Checks before a row is stored ----

// The range of the insurable income of the month's year: none when the firm's
// activity row of the year is 1; otherwise the self-insured minimum to the maximum.
struct TSobstIncomeRange {
    bool Exempt = false;
    Currency Min;
    Currency Max;
};

// A refused check: the field to focus and the warning; Field empty when passed.
struct TSobstCheck {
    QString Field;
    QString Message;

    bool passed() const { return Field.isEmpty(); }
};

// The whole-leva amount the income range compares: the income rounded to the nearest
// whole number, a half to the even one (419.50 and 420.50 both give 420).
Currency RoundSobstIncome(Currency Income);

// The address check: family name, initials, post code (null or 0 is empty), region,
// town, address; the first failure wins. Passed without checking when the month has
// no working days (BrDni 0).
TSobstCheck CheckSobstAddress(const DataSet &Row, int BrDni);
// The data check: the three names, the number, the EGN's birth date or a foreigner's
// birth date and sex, the income and its range (not for kinds 3 and 4), the days of
// leave against BrDni; the first failure wins. Passed without checking when BrDni is 0.
TSobstCheck CheckSobstData(const DataSet &Row, int BrDni, const TSobstIncomeRange &Range);

// ---- Derived columns ----

// Before the computation: CustOsnZap the shown kind (left as stored while the kind is
// hidden); IsSobst 1; LN4_Pol, LN4_IsLN4, Chlen114 and Nov false when null; BegDate and
// EndDate the dates of the days A1_BegDay and A3_EndDay in the row's month, the empty
// date for day 0 (or a day the month has not).
void ApplySobstDerivedColumns(DataSet &Row);

// ---- Keys ----
// Characters are judged by their code in code page 1251; backspace (QChar(8)) passes.

// The three names, family name, initials and town: Enter, blank, ".", the digits and
// the letters from code 192 up.
bool SobstNameKeyAllowed(QChar Key);
// The address: blank, ",", ".", the digits and the letters from code 192 up.
bool SobstAdresKeyAllowed(QChar Key);
