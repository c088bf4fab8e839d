/*
 * Builds report text from patterns in the style of printf, and pads single numbers to a column
 * width. ReportFormat walks the pattern once, copying plain text and pairing the fields with the
 * arguments from left to right; readConversion parses a field and convert checks the argument's
 * kind and renders it. A mismatch between pattern and arguments throws instead of printing
 * something doubtful. Padding does not shorten a value, so a number too long for its width pushes
 * the rest of the line to the right.
 */
#include "ReportFormat.h"

#include "EQdException.h"
#include "FixedTexts.h"

namespace {

// The text padded with blanks to the width, never cut.
QString atLeastRight(const QString &Text, qsizetype Width, QChar Fill = QLatin1Char(' '))
{
    return Text.size() >= Width ? Text : Text + QString(Width - Text.size(), Fill);
}

QString atLeastLeft(const QString &Text, qsizetype Width, QChar Fill = QLatin1Char(' '))
{
    return Text.size() >= Width ? Text : QString(Width - Text.size(), Fill) + Text;
}

struct TConversion
{
    bool Left = false;
    bool Zeros = false;
    int Width = 0;
    // -1 means that no precision was given, which differs from 0: a "." without digits gives 0.
    int Precision = -1;
    QChar Type;
};

// Being noreturn, it lets the callers go on without a return value after a failed check.
[[noreturn]] void patternFault(QStringView Pattern, const QString &What)
{
    throw EAssertionFailed(QStringLiteral("Шаблонът \"%1\": %2").arg(Pattern.toString(), What));
}

// Reads the conversion that starts after the "%" at At; At ends past its letter.
TConversion readConversion(QStringView Pattern, qsizetype &At)
{
    TConversion conversion;
    // Flags may come in either order and repeat. A leading 0 is taken here, so "%08.2f" gives
    // Zeros, width 8 and precision 2.
    for (; At < Pattern.size(); ++At) {
        if (Pattern[At] == QLatin1Char('-'))
            conversion.Left = true;
        else if (Pattern[At] == QLatin1Char('0'))
            conversion.Zeros = true;
        else
            break;
    }
    // The limit of 128 is needed because isDigit also accepts digits of other scripts, for which
    // subtracting '0' would give a wrong value.
    while (At < Pattern.size() && Pattern[At].isDigit() && Pattern[At].unicode() < 128)
        conversion.Width = conversion.Width * 10 + (Pattern[At++].unicode() - '0');
    if (At < Pattern.size() && Pattern[At] == QLatin1Char('.')) {
        ++At;
        conversion.Precision = 0;
        while (At < Pattern.size() && Pattern[At].isDigit() && Pattern[At].unicode() < 128)
            conversion.Precision = conversion.Precision * 10 + (Pattern[At++].unicode() - '0');
    }
    if (At >= Pattern.size())
        patternFault(Pattern, QStringLiteral("незавършено поле"));
    // Any character is accepted as the type here; convert rejects the unknown ones.
    conversion.Type = Pattern[At++];
    return conversion;
}

// A number's digits placed in the field: blanks before the sign, or zeros after it.
QString placeNumber(const QString &Digits, const TConversion &Conversion)
{
    // Left alignment wins over zero filling, as zeros after the digits would change the number.
    if (Conversion.Left)
        return atLeastRight(Digits, Conversion.Width);
    if (!Conversion.Zeros || Digits.size() >= Conversion.Width)
        return atLeastLeft(Digits, Conversion.Width);
    const bool negative = Digits.startsWith(QLatin1Char('-'));
    const QString magnitude = negative ? Digits.mid(1) : Digits;
    // The sign is set aside so that the zeros follow it: -12 in "%06d" becomes "-" and "00012",
    // while "%6d" gives three blanks and "-12".
    return (negative ? QStringLiteral("-") : QString())
           + atLeastLeft(magnitude, Conversion.Width - (negative ? 1 : 0), QLatin1Char('0'));
}

QString convert(QStringView Pattern, const TConversion &Conversion, const TReportArg &Arg)
{
    using Kind = TReportArg::Kind;
    switch (Conversion.Type.unicode()) {
    case 'd':
        if (Arg.kind() != Kind::Integer)
            patternFault(Pattern, QStringLiteral("\"d\" иска цяло число"));
        return placeNumber(QString::number(Arg.integer()), Conversion);
    case 'f': {
        if (Arg.kind() == Kind::Text)
            patternFault(Pattern, QStringLiteral("\"f\" иска число"));
        // Without a precision the 6 of printf applies and the next check refuses it, so an "f"
        // field has to state 0 to 4 decimals.
        const int decimals = Conversion.Precision < 0 ? 6 : Conversion.Precision;
        if (decimals > 4)
            patternFault(Pattern, QStringLiteral("повече от 4 десетични знака"));
        const Currency amount = Arg.kind() == Kind::Integer ? Currency::fromInt(Arg.integer()) : Arg.amount();
        return placeNumber(amount.toString(decimals), Conversion);
    }
    case 's': {
        if (Arg.kind() != Kind::Text)
            patternFault(Pattern, QStringLiteral("\"s\" иска текст"));
        // The precision cuts the text before it is padded: "abcdef" in "%-5.3s" becomes "abc" and
        // two blanks. The zero flag has no effect on text.
        const QString text = Conversion.Precision < 0 ? Arg.text() : Arg.text().left(Conversion.Precision);
        return Conversion.Left ? atLeastRight(text, Conversion.Width) : atLeastLeft(text, Conversion.Width);
    }
    default:
        patternFault(Pattern, QStringLiteral("непознато поле \"%1\"").arg(Conversion.Type));
    }
}

} // namespace

QString ReportFormat(QStringView Pattern, std::initializer_list<TReportArg> Args)
{
    QString result;
    result.reserve(Pattern.size() + 16 * qsizetype(Args.size()));
    auto next = Args.begin();
    qsizetype at = 0;
    while (at < Pattern.size()) {
        const qsizetype percent = Pattern.indexOf(QLatin1Char('%'), at);
        if (percent < 0) {
            result += Pattern.mid(at);
            break;
        }
        result += Pattern.mid(at, percent - at);
        at = percent + 1;
        // Only a directly doubled "%" is a literal and takes no argument; "%5%" is read as a field
        // of unknown type and fails.
        if (at < Pattern.size() && Pattern[at] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++at;
            continue;
        }
        const TConversion conversion = readConversion(Pattern, at);
        // Checked before next is dereferenced, since a pattern may hold more fields than there are
        // arguments.
        if (next == Args.end())
            patternFault(Pattern, QStringLiteral("липсва стойност"));
        result += convert(Pattern, conversion, *next++);
    }
    // Leftover arguments are found once the whole pattern has been read, and no partial result is
    // returned.
    if (next != Args.end())
        patternFault(Pattern, QStringLiteral("излишна стойност"));
    return result;
}

QString ReportFormat(const char *Utf8Pattern, std::initializer_list<TReportArg> Args)
{
    // The temporary string lives until the call has returned, so the view into it stays valid, and
    // the result holds its own characters.
    return ReportFormat(QStringView(QString::fromUtf8(Utf8Pattern)), Args);
}

QString FormatFixed(Currency Amount, int Width, int Decimals)
{
    return atLeastLeft(Amount.toString(Decimals), Width);
}

QString FormatInteger(std::int64_t Value, int Width)
{
    return atLeastLeft(QString::number(Value), Width);
}

QString FormatPicture(Currency Amount, int Width)
{
    return atLeastLeft(FormatSuma2(Amount), Width);
}
