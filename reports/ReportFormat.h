#pragma once

#include <cstdint>
#include <initializer_list>

#include <QString>
#include <QStringView>

#include "Currency.h"

// The formatting of the text reports: the printf-like line patterns ("%4d %-40s
// %16.2f"), the amount pictures ("########0.00") and the "padded or cut" fields.
// Nothing depends on the locale: "." is the decimal point and no grouping is
// written. Widths count characters of the CP1251 text the report is written in
// (one character, one byte) and are minimums: a longer value makes a longer field.
// A field "padded or cut" to a width is PadRight (PadLeft for a right-aligned one)
// of QdText.h, which cut a longer text on the right.

// One value of a pattern: an amount (Currency, or a stored real that enters as
// Currency::fromStorage), an integer or a text.
class TReportArg
{
public:
    enum class Kind { Amount, Integer, Text };

    TReportArg(Currency Value) : m_kind(Kind::Amount), m_amount(Value) {}
    TReportArg(double Value) : m_kind(Kind::Amount), m_amount(Currency::fromStorage(Value)) {}
    TReportArg(int Value) : m_kind(Kind::Integer), m_integer(Value) {}
    TReportArg(long long Value) : m_kind(Kind::Integer), m_integer(Value) {}
    TReportArg(long Value) : m_kind(Kind::Integer), m_integer(Value) {}
    TReportArg(const QString &Value) : m_kind(Kind::Text), m_text(Value) {}
    TReportArg(const char *Utf8) : m_kind(Kind::Text), m_text(QString::fromUtf8(Utf8)) {}

    Kind kind() const { return m_kind; }
    Currency amount() const { return m_amount; }
    std::int64_t integer() const { return m_integer; }
    const QString &text() const { return m_text; }

private:
    Kind m_kind;
    Currency m_amount;
    std::int64_t m_integer = 0;
    QString m_text;
};

// The pattern with each conversion replaced by the next value, as printf does for
// the conversions the reports use: "%[-][0][width][.precision]" followed by "d" (an
// integer), "f" (an amount rounded half away from zero to the precision, 6 when none
// is given and at most 4 here; an integer value is taken as a whole amount) or "s"
// (a text; a precision cuts it as printf does), and "%%" for "%". "-" aligns left,
// "0" fills a number with zeros after its sign. A pattern the values do not match
// (a missing or surplus value, a text for a number, a number for "s", an unknown
// conversion) raises EAssertionFailed.
QString ReportFormat(QStringView Pattern, std::initializer_list<TReportArg> Args);
QString ReportFormat(const char *Utf8Pattern, std::initializer_list<TReportArg> Args);

// "%<Width>.<Decimals>f": the amount rounded half away from zero to the decimals
// (0 to 4), right-aligned in the width.
QString FormatFixed(Currency Amount, int Width, int Decimals = 2);
// "%<Width>d".
QString FormatInteger(std::int64_t Value, int Width);
// An amount picture "#…#0.00" ("########0.00", "######0.00": FormatSuma2)
// right-aligned in the width.
QString FormatPicture(Currency Amount, int Width);

