/*
 * Pads, wraps, splits and encodes strings. The functions share no state: each returns its result
 * or appends to the list it is given, keeping the entries already there, and CutToken alone also
 * shortens its input text. Splitting relies on trimBlanks, centering on PadRight and Spaces, and
 * the character-code pair on the Cp1251 conversions.
 */
#include "QdText.h"

#include <QByteArray>

#include "Cp1251.h"

namespace {

// Blanks in the sense of the text routines: the space and every control
// character below it.
bool isBlank(QChar ch)
{
    return ch.unicode() <= 0x20;
}

QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text.at(first)))
        ++first;
    while (last > first && isBlank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

bool isWrapBreak(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char(',') || ch == QLatin1Char('.');
}

// Cuts one line into pieces of at most limit characters, each ending after the
// last blank, comma or period inside the limit when there is one.
void wrapLine(QString line, qsizetype limit, QStringList &list)
{
    while (line.size() > limit) {
        // Without a break character the piece is cut at the limit. A break stays at the end of its
        // piece, and at least one character goes in each round, so the loop ends. With limit 5,
        // "ab cdefg" becomes "ab " and "cdefg".
        qsizetype cut = limit;
        for (qsizetype i = limit - 1; i >= 0; --i) {
            if (isWrapBreak(line.at(i))) {
                cut = i + 1;
                break;
            }
        }
        list.append(line.left(cut));
        line.remove(0, cut);
    }
    if (!line.isEmpty())
        list.append(line);
}

} // namespace

QString PadRight(const QString &text, int width, QChar fill)
{
    if (width <= 0)
        return QString();
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), fill);
}

// Text that is too long loses its right end here too: "12345" at width 3 gives "123".
QString PadLeft(const QString &text, int width, QChar fill)
{
    if (width <= 0)
        return QString();
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), fill) + text;
}

QString CenterText(const QString &text, int width)
{
    // Half is rounded down, so an odd blank goes to the right: "abc" at width 6 gets one blank
    // before and two after.
    const qsizetype lead = text.size() < width ? (width - text.size()) / 2 : 0;
    return PadRight(Spaces(static_cast<int>(lead)) + text, width);
}

QString Spaces(int count)
{
    return RepeatChar(QLatin1Char(' '), count);
}

QString RepeatChar(QChar ch, int count)
{
    return count > 0 ? QString(count, ch) : QString();
}

void WrapTextToList(const QString &text, int width, QStringList &list)
{
    // A width below 2 would allow no character per line and never end: such a
    // width gives lines of one character.
    const qsizetype limit = width > 2 ? width - 1 : 1;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        wrapLine(line, limit, list);
    // Empty lines add no piece, so text made only of line ends is added unchanged, provided the
    // list was also empty before the call.
    if (list.isEmpty())
        list.append(text);
}

void SplitToList(const QString &text, const QString &separator, QStringList &list)
{
    // An empty separator occurs nowhere (it would cut nothing and never end).
    if (separator.isEmpty() || !text.contains(separator)) {
        list.append(text);
        return;
    }
    // Items are trimmed only on this path. Empty items in the middle stay and an empty last one is
    // dropped: "a; b;;c;" cut at ";" gives "a", "b", "" and "c".
    QString rest = text;
    qsizetype pos;
    while ((pos = rest.indexOf(separator)) >= 0) {
        list.append(trimBlanks(rest.left(pos)));
        rest = trimBlanks(rest.mid(pos + separator.size()));
    }
    if (!rest.isEmpty())
        list.append(rest);
}

QString CutToken(QString &text, QChar separator)
{
    const qsizetype pos = text.indexOf(separator);
    QString token;
    // The last item takes the whole text and leaves it empty, which ends a loop that calls this
    // until nothing is left.
    if (pos < 0) {
        token = text;
        text.clear();
    } else {
        token = text.left(pos);
        text.remove(0, pos + 1);
    }
    return token;
}

int CodeBeforeDash(const QString &text)
{
    // The first dash counts, so "12 - x" gives 12, while a leading dash leaves no digits before it
    // and gives -1.
    const qsizetype pos = text.indexOf(QLatin1Char('-'));
    if (pos < 0)
        return -1;
    bool ok = false;
    const int code = trimBlanks(text.left(pos)).toInt(&ok);
    return ok ? code : -1;
}

bool IsCyrillicText(const QString &text)
{
    for (const QChar ch : text) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('-') || ch == QLatin1Char('.'))
            continue;
        // In code page 1251 the bytes from 0xC0 up are the letters А to я.
        if (Cp1251::byteOrQuestion(ch) < 0xC0)
            return false;
    }
    return true;
}

QString OrdinalSuffix(int number)
{
    if (number < 0)
        return QStringLiteral("то");
    switch (number % 10) {
    case 1:
        return QStringLiteral("во");
    case 2:
        return QStringLiteral("ро");
    case 7:
    case 8:
        return QStringLiteral("мо");
    default:
        return QStringLiteral("то");
    }
}

QString EncodeCharCodes(const QString &text)
{
    QString result;
    const QByteArray bytes = Cp1251::fromUnicode(text);
    for (const char byte : bytes) {
        result += QLatin1Char('#');
        // The cast keeps bytes from 0x80 up positive where char is signed.
        result += QString::number(static_cast<unsigned char>(byte));
    }
    return result;
}

QString DecodeCharCodes(const QString &text)
{
    QString result;
    const QStringList parts = text.mid(1).split(QLatin1Char('#'));
    for (const QString &part : parts) {
        bool ok = false;
        const long long code = part.toLongLong(&ok);
        if (!ok)
            continue;
        // Only the low eight bits count, so 321 gives the character of 65; a zero byte adds
        // nothing.
        const auto byte = static_cast<unsigned char>(code & 0xFF);
        if (byte != 0)
            result += Cp1251::charOf(byte);
    }
    return result;
}

QString QuoteSql(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
