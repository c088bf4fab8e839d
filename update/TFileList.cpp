/*
 * Turns one line of the service's answer into a list entry that keeps the raw line as well.
 */
#include "TFileList.h"

int TFileList::AddFromLine(const QString &line)
{
    QString name;
    QStringList attributes;
    const qsizetype bracket = line.indexOf(QLatin1Char('['));
    if (bracket >= 0) {
        name = line.left(bracket).trimmed();
        QString part = line.mid(bracket + 1);
        part.chop(1); // the closing bracket, or whatever ends the line
        if (!part.trimmed().isEmpty()) {
            // "A.exe [LastVer=1.2; window=B.exe]" gives the name "A.exe" and the items
            // "lastver=1.2" and "window=b.exe".
            const QStringList items = part.toLower().split(QLatin1Char(';'));
            for (const QString &item : items)
                attributes << item.trimmed();
        }
    } else {
        name = line.trimmed();
    }
    m_items.emplace_back(name, line, attributes);
    return Count() - 1;
}
