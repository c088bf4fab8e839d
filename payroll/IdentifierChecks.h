#pragma once

#include <QList>
#include <QString>

// Checks of the identifiers that the program stores and writes into declarations and
// payment orders: the personal number EGN, the firm number BULSTAT, the bank account
// IBAN and the bank code BIC. Each check answers true or false and raises nothing on
// ordinary input; only IsValidIBAN speaks to the user (through ShowWarning).

// Decimal digits of a text, one digit (0..9) per element, in text order.
using TArrayOfInteger = QList<int>;

// The digits "0".."9" of the text as numbers 0..9, in order; every other character
// (blanks, dashes, letters, digits of other scripts) is skipped.
void StrToDigits(const QString &Text, TArrayOfInteger &Digits);

// Exactly 10 digits whose weighted sum (weights 2 4 8 5 10 9 7 3 6) mod 11, then mod
// 10, equals the tenth digit. The date part is not examined.
bool EGNDigitsValid(const TArrayOfInteger &Digits);
// Exactly 9 digits with a right ninth digit, or 13 digits whose first nine are a
// valid 9-digit number and whose thirteenth digit is right. Each check digit falls
// back to a second weighting when the first leaves remainder 10.
bool BulstatDigitsValid(const TArrayOfInteger &Digits);

// The digit tests on the digits of a text: non-digits are ignored.
bool IsValidEGN(const QString &Text);
bool IsValidBulstat(const QString &Text);

// The mod-97 check of a 22-character Bulgarian account, blanks removed. A wrong
// length or check sum gives false silently; a character other than "A".."Z" and
// "0".."9" shows the warning "В IBAN-a може да се използват само цифри и големи
// латински букви" and gives false.
bool IsValidIBAN(const QString &Text);

// True when the text is exactly 8 or exactly 11 characters long (blanks count).
bool IsValidBIC(const QString &Text);

// The remainder of the number written in decimal digits in Text divided by Divisor,
// for a text of any length, computed piecewise without big-number arithmetic. An
// empty text is 0. A divisor below 1 or a character other than "0".."9" raises
// EAssertionFailed.
int StrModInt(const QString &Text, int Divisor);
