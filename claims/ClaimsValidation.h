#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// The claims program's checks of identifiers, IBANs, dates, names and e-mail
// addresses, and the date format of the program. Rules stated on code page 1251
// codes use each character's byte in that code page. Only IbanCharValue has a side
// effect: its error box, shown through the installed message sink.

// One or more decimal digits and nothing else (no sign, blanks or hexadecimal).
bool IsWholeNumberText(const QString &text);

bool IsValidEgnText(const QString &text);
// A valid BULSTAT of 9 or 13 digits, or the placeholder "9999999999999".
bool IsValidBulstatText(const QString &text);
// A valid 22-character IBAN (the mod-97 check in four-digit groups).
bool IsValidIbanText(const QString &text);
// 0-9 for digits, 10-35 for "A"-"Z"; any other character shows the error box
// "Недопустим символ в IBAN." and gives 99.
int IbanCharValue(QChar ch);
// The weight of a four-digit group whose last digit stands `distance` digits from
// the end of the digit string: 10^distance modulo 97.
int IbanGroupWeight(int distance);
// Whole numbers forming a date that exists, the year from 1900 to 2050.
bool IsValidDayMonthYear(const QString &day, const QString &month, const QString &year);
// A certificate number of 1 to 7 characters padded with "0" in front to 7; else "".
QString PadToSevenDigits(const QString &text);
// One character with a code page 1251 code from 65 to 122 (the certificate series).
bool IsSingleLatinLetter(const QString &text);
// A name in Cyrillic: not empty, at most maxLength characters, each a blank, "'",
// "-", ".", a code page 1251 character of 192 to 255 or, when allowed, a digit.
bool IsValidNameText(const QString &text, int maxLength, bool digitsAllowed);
bool IsValidEmailText(const QString &text);

// The program's one date format, "dd/MM/yyyy" ("dd/mm/yyyy" of its settings and
// windows), given explicitly to every date shown, parsed or stored as text. No
// process-wide setting changes.
QString SetSlashDateLocale();
QString SlashDateText(const QDate &date);
// The date of a "dd/mm/yyyy" text; a null date when the text is no such date.
QDate SlashDateFromText(const QString &text);
