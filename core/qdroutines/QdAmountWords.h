#pragma once

#include <cstdint>

#include <QString>

class Currency;

// Numbers and amounts in Bulgarian words, as payment orders, contracts and other
// documents print them.

// The whole part of the number (towards zero) in words with a capital first
// letter. The digits are cut into groups of three (trillions, billions, millions,
// thousands, units), each followed by its scale word, singular for a group of
// value 1. A number below 1 in magnitude gives "Нула". Amount mode turns a final
// "е" into "а" ("Два", as with leva) and never writes a sign; otherwise a negative
// number starts with "Минус ". A number of 10^15 or more in magnitude (or one that
// is no number) raises EQdException.
QString NumberToWords(bool amountMode, std::int64_t number);
QString NumberToWords(bool amountMode, int number);
QString NumberToWords(bool amountMode, double number);

// The amount rounded to cents (half away from zero), then its whole leva in words
// in amount mode, a blank, the currency text, " и ", the cents as two digits and
// " ст." when the currency text is exactly "лв.": "Сто двадесет и пет лв. и 40 ст.".
// A negative amount is written without a sign, its cents taken from the absolute
// value.
QString AmountToWords(const QString &currency, const Currency &amount);
// The real converted once to a Currency (to 1/10,000, half away from zero).
QString AmountToWords(const QString &currency, double amount);
