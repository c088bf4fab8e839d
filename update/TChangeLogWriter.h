#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// "ChangeLog.html" of an update run, in code page 1251: a header row per line that
// begins with "<" (the text up to the first ">", upper-cased), a text row per other
// line, and tab-led lines appended to the open text cell. Every text from the service
// is escaped; characters outside code page 1251 become numeric character references.
class TChangeLogWriter
{
public:
    static QByteArray Build(const QStringList &changeList);
    static QString Escape(const QString &text);
};
