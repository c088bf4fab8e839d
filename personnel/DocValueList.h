#pragma once

#include <QString>
#include <QStringList>

// The values of an HR document: ordered lines "name=value", names compared without
// regard to letter case. A value may hold the two characters backslash and "n",
// which the filled document shows as a line break.
class TDocValueList
{
public:
    // Appends a line.
    void Add(const QString &Name, const QString &Value);
    // The first line of the name; -1 when none.
    int IndexOf(const QString &Name) const;
    // The value of that line; empty when none.
    QString Value(const QString &Name) const;
    // Changes that line in place; appends when none.
    void SetValue(const QString &Name, const QString &Value);
    // Appends "name=value" lines as DumpRecordToList gives them.
    void AddLines(const QStringList &Lines);
    // The lines, as FillRichEditPlaceholders takes them.
    const QStringList &Lines() const { return m_lines; }

private:
    QStringList m_lines;
};
