#include "IdentifierChecks.h"

#include <array>

#include "EQdException.h"
#include "QdMessages.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isIbanCharacter(QChar c)
{
    return isAsciiDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Sum of the first Weights.size() digits multiplied by the weights, from digit First.
template<std::size_t N>
int weightedSum(const TArrayOfInteger &Digits, qsizetype First, const std::array<int, N> &Weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < N; ++i)
        sum += Weights[i] * Digits[First + qsizetype(i)];
    return sum;
}

// A check digit: the sum of the first weighting mod 11; when that is 10, the sum of the
// second weighting mod 11 and then mod 10.
template<std::size_t N>
int checkDigit(const TArrayOfInteger &Digits, qsizetype First, const std::array<int, N> &Weights,
               const std::array<int, N> &FallbackWeights)
{
    const int r = weightedSum(Digits, First, Weights) % 11;
    if (r != 10)
        return r;
    return weightedSum(Digits, First, FallbackWeights) % 11 % 10;
}

// The number of decimal digits of a positive number.
int decimalDigitCount(qint64 value)
{
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

} // namespace

void StrToDigits(const QString &Text, TArrayOfInteger &Digits)
{
    Digits.clear();
    for (QChar c : Text) {
        if (isAsciiDigit(c))
            Digits.append(c.unicode() - u'0');
    }
}

bool EGNDigitsValid(const TArrayOfInteger &Digits)
{
    if (Digits.size() != 10)
        return false;
    static constexpr std::array<int, 9> Weights{2, 4, 8, 5, 10, 9, 7, 3, 6};
    return weightedSum(Digits, 0, Weights) % 11 % 10 == Digits[9];
}

bool BulstatDigitsValid(const TArrayOfInteger &Digits)
{
    if (Digits.size() != 9 && Digits.size() != 13)
        return false;
    static constexpr std::array<int, 8> Weights9{1, 2, 3, 4, 5, 6, 7, 8};
    static constexpr std::array<int, 8> Fallback9{3, 4, 5, 6, 7, 8, 9, 10};
    if (checkDigit(Digits, 0, Weights9, Fallback9) != Digits[8])
        return false;
    if (Digits.size() == 9)
        return true;
    static constexpr std::array<int, 4> Weights13{2, 7, 3, 5};
    static constexpr std::array<int, 4> Fallback13{4, 9, 5, 7};
    return checkDigit(Digits, 8, Weights13, Fallback13) == Digits[12];
}

bool IsValidEGN(const QString &Text)
{
    TArrayOfInteger digits;
    StrToDigits(Text, digits);
    return EGNDigitsValid(digits);
}

bool IsValidBulstat(const QString &Text)
{
    TArrayOfInteger digits;
    StrToDigits(Text, digits);
    return BulstatDigitsValid(digits);
}

bool IsValidIBAN(const QString &Text)
{
    QString iban = Text;
    iban.remove(QLatin1Char(' '));
    if (iban.size() != 22)
        return false;
    for (QChar c : iban) {
        if (!isIbanCharacter(c)) {
            ShowWarning(QStringLiteral("В IBAN-a може да се използват само цифри и големи латински букви"));
            return false;
        }
    }
    const QString moved = iban.mid(4) + iban.left(4);
    QString number;
    number.reserve(2 * moved.size());
    for (QChar c : moved) {
        if (isAsciiDigit(c))
            number.append(c);
        else
            number.append(QString::number(c.unicode() - u'A' + 10));
    }
    return StrModInt(number, 97) == 1;
}

bool IsValidBIC(const QString &Text)
{
    return Text.size() == 8 || Text.size() == 11;
}

int StrModInt(const QString &Text, int Divisor)
{
    if (Divisor < 1)
        throw EAssertionFailed(QStringLiteral("StrModInt: делител %1").arg(Divisor));
    for (QChar c : Text) {
        if (!isAsciiDigit(c))
            throw EAssertionFailed(QStringLiteral("StrModInt: не е число: ") + Text);
    }
    // The pieces hold at most k + 1 <= 11 digits (k the digits of the divisor), so a
    // 64-bit number holds each of them exactly for every divisor an int can hold.
    const int k = decimalDigitCount(Divisor);
    QString rest = Text;
    while (rest.size() >= 10) {
        qsizetype taken = k;
        qint64 piece = rest.left(taken).toLongLong();
        if (piece < Divisor) {
            taken = k + 1;
            piece = rest.left(taken).toLongLong();
        }
        if (taken >= rest.size()) // the piece is the whole number
            return int(piece % Divisor);
        rest.remove(0, taken);
        const qint64 r = piece % Divisor;
        if (r > 0)
            rest.prepend(QString::number(r));
    }
    return rest.isEmpty() ? 0 : int(rest.toLongLong() % Divisor);
}
