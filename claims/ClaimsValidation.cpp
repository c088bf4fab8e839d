/*
 * Tests identifiers, bank accounts, dates, names and e-mail addresses given as text, and converts
 * dates to and from text with slashes. The digit helpers read characters by index, so the checks
 * settle length and digits before they sum. Most answers are a plain bool; IbanCharValue() also
 * shows the user a message.
 */
#include "ClaimsValidation.h"

#include "Cp1251.h"
#include "MessageSink.h"

namespace {

int digitAt(const QString &text, int index)
{
    return text[index].unicode() - u'0';
}

// True for an empty text as well, so callers test the length themselves. Only ASCII digits pass,
// which keeps digitAt() within 0 to 9.
bool allDigits(const QString &text)
{
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return false;
    }
    return true;
}

// The code page 1251 byte of a character; -1 outside the code page.
int byteCode(QChar ch)
{
    unsigned char byte = 0;
    return Cp1251::byteOf(ch, byte) ? int(byte) : -1;
}

// Weights 1 to 8 give the check digit: 12345678 sums to 204, and 204 % 11 is 6, so the ninth digit
// must be 6. A remainder of 10 is no digit, hence the second try with weights 3 to 10, where 10
// becomes 0.
bool bulstatNinthDigitValid(const QString &text)
{
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += (i + 1) * digitAt(text, i);
    int remainder = sum % 11;
    if (remainder == 10) {
        int second = 0;
        for (int i = 0; i < 8; ++i)
            second += (i + 3) * digitAt(text, i);
        remainder = second % 11;
        if (remainder == 10)
            remainder = 0;
    }
    return remainder == digitAt(text, 8);
}

bool bulstatLastDigitValid(const QString &text)
{
    const int d9 = digitAt(text, 8), d10 = digitAt(text, 9), d11 = digitAt(text, 10),
              d12 = digitAt(text, 11);
    int remainder = (2 * d9 + 7 * d10 + 3 * d11 + 5 * d12) % 11;
    if (remainder == 10) {
        remainder = (4 * d9 + 9 * d10 + 5 * d11 + 7 * d12) % 11;
        if (remainder == 10)
            remainder = 0;
    }
    return remainder == digitAt(text, 12);
}

} // namespace

bool IsWholeNumberText(const QString &text)
{
    return !text.isEmpty() && allDigits(text);
}

bool IsValidEgnText(const QString &text)
{
    if (text.size() != 10 || !allDigits(text))
        return false;
    static constexpr int weights[9] = {2, 4, 8, 5, 10, 9, 7, 3, 6};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += weights[i] * digitAt(text, i);
    int remainder = sum % 11;
    if (remainder == 10)
        remainder = 0;
    if (remainder != digitAt(text, 9))
        return false;
    // The month may carry 20 or 40 on top: 45 is accepted, and 45 % 20 gives 5, a month of 31
    // days.
    const int month = 10 * digitAt(text, 2) + digitAt(text, 3);
    if (!((month >= 1 && month <= 12) || (month >= 21 && month <= 32)
          || (month >= 41 && month <= 52)))
        return false;
    const int day = 10 * digitAt(text, 4) + digitAt(text, 5);
    int longest = 31;
    switch (month % 20) {
    case 4: case 6: case 9: case 11:
        longest = 30;
        break;
    case 2:
        longest = 29;
        break;
    default:
        break;
    }
    return day >= 1 && day <= longest;
}

bool IsValidBulstatText(const QString &text)
{
    // Has to come before the sums: eight nines give 324, remainder 5, so the ninth digit 9 would
    // be refused.
    if (text == QLatin1String("9999999999999"))
        return true;
    if ((text.size() != 9 && text.size() != 13) || !allDigits(text))
        return false;
    if (!bulstatNinthDigitValid(text))
        return false;
    return text.size() == 9 || bulstatLastDigitValid(text);
}

// The result 99 lies above any real value (Z is 35) and marks a refused character; small letters
// and blanks are refused too.
int IbanCharValue(QChar ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch.unicode() - u'0';
    if (ch >= u'A' && ch <= u'Z')
        return ch.unicode() - u'A' + 10;
    MessageDlg(QStringLiteral("Недопустим символ в IBAN.\r\n Моля проверете внимателно IBAN"),
               TMsgDlgType::mtError, {mbOK});
    return 99;
}

// Computes 10 to the power of distance modulo 97, reducing at each step so that the int stays
// small: distance 4 gives 9, since 10000 = 103 * 97 + 9.
int IbanGroupWeight(int distance)
{
    int weight = 1;
    for (int i = 0; i < distance; ++i)
        weight = weight * 10 % 97;
    return weight;
}

// Moves the first four characters to the end, writes letters as two digits (A as 10) and requires
// the whole number modulo 97 to be 1. That number is too long for an int, so it is added up in
// groups of four digits.
bool IsValidIbanText(const QString &text)
{
    if (text.size() != 22)
        return false;
    const QString moved = (text.mid(4) + text.left(4)).trimmed();
    QString digits;
    for (int i = 0; i < 22; ++i) {
        // A position past the end of the shortened text holds a dropped blank.
        const int value = IbanCharValue(i < moved.size() ? moved[i] : QChar(u' '));
        if (value == 99)
            return false;
        digits += QString::number(value);
    }
    // Zeros in front leave the value unchanged and make the length divisible by four.
    while (digits.size() % 4 != 0)
        digits.prepend(u'0');
    int sum = 0;
    const int groups = int(digits.size() / 4);
    for (int g = 0; g < groups; ++g) {
        const int distance = (groups - 1 - g) * 4;
        sum = (sum + digits.mid(g * 4, 4).toInt() * IbanGroupWeight(distance)) % 97;
    }
    return sum == 1;
}

bool IsValidDayMonthYear(const QString &day, const QString &month, const QString &year)
{
    if (!IsWholeNumberText(day) || !IsWholeNumberText(month) || !IsWholeNumberText(year))
        return false;
    bool okDay = false, okMonth = false, okYear = false;
    const int d = day.toInt(&okDay), m = month.toInt(&okMonth), y = year.toInt(&okYear);
    if (!okDay || !okMonth || !okYear || y < 1900 || y > 2050)
        return false;
    return QDate::isValid(y, m, d);
}

QString PadToSevenDigits(const QString &text)
{
    // An empty or too long text is refused with an empty result; "123" becomes "0000123".
    if (text.isEmpty() || text.size() > 7)
        return QString();
    return QString(7 - text.size(), u'0') + text;
}

bool IsSingleLatinLetter(const QString &text)
{
    if (text.size() != 1)
        return false;
    const int code = byteCode(text[0]);
    return code >= 65 && code <= 122;
}

bool IsValidNameText(const QString &text, int maxLength, bool digitsAllowed)
{
    if (text.isEmpty() || text.size() > maxLength)
        return false;
    for (const QChar ch : text) {
        if (ch == u' ' || ch == u'\'' || ch == u'-' || ch == u'.')
            continue;
        if (digitsAllowed && ch >= u'0' && ch <= u'9')
            continue;
        // Bytes 192 to 255 are the letters А to я; Latin letters lie below, and the -1 for a
        // character outside the code page fails as well.
        const int code = byteCode(ch);
        if (code < 192)
            return false;
    }
    return true;
}

bool IsValidEmailText(const QString &text)
{
    const qsizetype at = text.indexOf(u'@');
    if (at <= 0)
        return false;
    const QString domain = text.mid(at + 1);
    if (domain.contains(u'@'))
        return false;
    const qsizetype point = domain.indexOf(u'.');
    return point > 0 && point < domain.size() - 1;
}

// Sets nothing: it supplies the one format used in both directions, so that text from
// SlashDateText() can be read back.
QString SetSlashDateLocale()
{
    return QStringLiteral("dd/MM/yyyy");
}

QString SlashDateText(const QDate &date)
{
    return date.toString(SetSlashDateLocale());
}

QDate SlashDateFromText(const QString &text)
{
    return QDate::fromString(text, SetSlashDateLocale());
}
