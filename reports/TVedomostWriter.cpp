#include "TVedomostWriter.h"

#include <QSaveFile>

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
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size() || !file.commit())
        throw EQdException(QStringLiteral("Грешка при запис на файла %1").arg(FileName));
}
