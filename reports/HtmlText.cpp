#include "HtmlText.h"

#include "Cp1251.h"

QString HtmlEscape(const QString &Text)
{
    QString out;
    out.reserve(Text.size());
    for (const QChar ch : Text) {
        switch (ch.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += ch;
        }
    }
    return out;
}

QByteArray HtmlCp1251(const QString &Text)
{
    QByteArray out;
    out.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar ch = Text.at(i);
        unsigned char byte = 0;
        if (Cp1251::byteOf(ch, byte)) {
            out += char(byte);
            continue;
        }
        char32_t code = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < Text.size() && Text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(ch, Text.at(++i));
        out += "&#" + QByteArray::number(quint32(code)) + ';';
    }
    return out;
}

namespace {

// The number padded with zeros to the width.
QString digits(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// How many times the letter repeats from the position (case ignored).
qsizetype runOf(const QString &Pattern, qsizetype At, QChar Letter)
{
    qsizetype n = 0;
    while (At + n < Pattern.size() && Pattern.at(At + n).toLower() == Letter)
        ++n;
    return n;
}

} // namespace

QString FormatDatePattern(const QString &Pattern, const QDateTime &Value)
{
    const QDate date = Value.date();
    const QTime time = Value.time();
    QString out;
    qsizetype i = 0;
    while (i < Pattern.size()) {
        const QChar letter = Pattern.at(i).toLower();
        const qsizetype run = runOf(Pattern, i, letter);
        int value = -1;
        switch (letter.unicode()) {
        case u'd':
            value = date.day();
            break;
        case u'm':
            value = date.month();
            break;
        case u'h':
            value = time.hour();
            break;
        case u'n':
            value = time.minute();
            break;
        case u's':
            value = time.second();
            break;
        case u'y':
            if (run >= 4) {
                out += digits(date.year(), 4);
                i += 4;
            } else if (run >= 2) {
                out += digits(date.year() % 100, 2);
                i += 2;
            } else {
                out += Pattern.at(i++);
            }
            continue;
        default:
            break;
        }
        if (value < 0) {
            out += Pattern.at(i++);
            continue;
        }
        const int width = run >= 2 ? 2 : 1;
        out += digits(value, width);
        i += width;
    }
    return out;
}
