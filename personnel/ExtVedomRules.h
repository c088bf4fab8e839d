#pragma once

#include <QChar>
#include <QString>

class DataSet;

// The rules of the declaration-1 data of a payroll row (the page "ExtVedom" of the
// main window's information bar), without widgets: the region box's number and name
// conversions, the defaults filled in when a row is shown and the characters each
// edit accepts.

// ---- The region box ----
// While the box has the focus it holds the region's number, its 1-based position in
// the program's regions (RegionList); the field stores the region's name.

// The number of the region (compared upper-cased) as decimal text; empty when the
// name is not one of the regions.
QString OblastToNumberText(const QString &Name);
// The region of a number typed into the box ("16", "05"; blanks around it allowed):
// true and Name for 1 to the count of regions; otherwise false and Name empty.
bool OblastFromNumberText(const QString &Text, QString &Name);
// Leaving the region box with Text in it: a region number writes the region's name
// into Oblast and, when Naseleno is empty, into Naseleno as well; anything else
// empties Oblast. Only a value that differs is written (a change puts the row into
// edit). True when Text was a region number.
bool ApplyOblastNumberText(DataSet &Sheet, const QString &Text);

// ---- Defaults of a shown row ----
// In an open month (MonthOpen) and a sheet whose current row is being edited or
// inserted: a null LN4_IsLN4 becomes false, an empty Familia the upper-cased
// ExtractFamilia of Ime and an empty Iniciali the ExtractIniciali of Ime. A row in
// browse is left as it is: showing a row never puts it into edit. In a locked month
// nothing is written (a null LN4_IsLN4 is shown as unticked). True when a field was
// written.
bool ApplyExtVedomDefaults(DataSet &Sheet, bool MonthOpen);

// ---- Key rules ----
// Characters are judged by their code in code page 1251; a character outside the
// code page is refused. Backspace (QChar(8)) is accepted by each rule. The post code
// and the region box take digits only (DigitKeyFilter with 5 and 2).

// Family name: blank, "-", "." and the letters from code 192 up.
bool FamiliaKeyAllowed(QChar Key);
// Initials: the letters from code 192 up.
bool InicialiKeyAllowed(QChar Key);
// Address: blank, "'", "," to "9" (",", "-", ".", "/" and the digits), ";", "`",
// "№" and the letters from code 192 up.
bool AdresKeyAllowed(QChar Key);
