/*
 * Keeps an ordered list of "name=value" lines and finds them by name without regard to case.
 * Lookups go through IndexOf, so with duplicate names the first line is the one read and changed.
 */
#include "DocValueList.h"

namespace {

// The name of a line: the text before its first "=" (the whole line without one).
QStringView LineName(const QString &Line)
{
    const qsizetype equals = Line.indexOf(QLatin1Char('='));
    return equals < 0 ? QStringView(Line) : QStringView(Line).left(equals);
}

} // namespace

// Appends without looking for the name, so a duplicate stays hidden behind the earlier line.
void TDocValueList::Add(const QString &Name, const QString &Value)
{
    m_lines.append(Name + QLatin1Char('=') + Value);
}

int TDocValueList::IndexOf(const QString &Name) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (LineName(m_lines.at(i)).compare(Name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString TDocValueList::Value(const QString &Name) const
{
    const int index = IndexOf(Name);
    if (index < 0)
        return QString();
    const QString &line = m_lines.at(index);
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Only the first "=" separates: "A=b=c" gives "b=c". A line without one is found by its whole
    // text but has an empty value.
    return equals < 0 ? QString() : line.mid(equals + 1);
}

void TDocValueList::SetValue(const QString &Name, const QString &Value)
{
    const int index = IndexOf(Name);
    if (index < 0) {
        Add(Name, Value);
        return;
    }
    // The line keeps the spelling of its name.
    m_lines[index] = LineName(m_lines.at(index)).toString() + QLatin1Char('=') + Value;
}

void TDocValueList::AddLines(const QStringList &Lines)
{
    m_lines.append(Lines);
}
