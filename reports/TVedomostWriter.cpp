#include "TVedomostWriter.h"

#include <QFile>

#include "Cp1251.h"
#include "EQdException.h"

void TVedomostWriter::WriteLine(const QString &Line)
{
    m_bytes += Cp1251::fromUnicode(Line);
    m_bytes += "\r\n";
}

void TVedomostWriter::WriteLines(const QStringList &Lines)
{
    for (const QString &line : Lines)
        WriteLine(line);
}

void TVedomostWriter::Save(const QString &FileName) const
{
    // The file of a report for the preview lives as long as its preview: written whole
    // at once, without waiting for the disk.
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(m_bytes) != m_bytes.size()
        || !file.flush())
        throw EQdException(QStringLiteral("Грешка при запис на файла %1").arg(FileName));
}
