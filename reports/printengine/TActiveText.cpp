/*
 * Runs a self-writing report and keeps the names of the files it wrote, so earlier renderings stay
 * on disk until the report object is destroyed.
 */
#include "TActiveText.h"

#include <QFile>

#include "EQdException.h"
#include "QdFiles.h"

TActiveText::TActiveText() = default;

TActiveText::~TActiveText()
{
    for (const QString &file : std::as_const(m_files))
        QFile::remove(file);
}

QString TActiveText::GetTitle()
{
    return QString();
}

void TActiveText::RenderToFile(int, int, const QString &)
{
}

void TActiveText::Prepare()
{
}

QString TActiveText::RenderTempFile(int charsPerRow, int rowsPerPage)
{
    m_lastError.clear();
    const QString fileName = MakeTempFileName(QStringLiteral("mvk"), TempFolder()).trimmed();
    if (fileName.isEmpty())
        return QString();
    // Listed before the report writes, so a file left half written by an exception is still
    // removed by the destructor.
    m_files.append(fileName);
    try {
        RenderToFile(charsPerRow, rowsPerPage, fileName);
    } catch (const EQdException &e) {
        m_lastError = e.message();
        return QString();
    } catch (const std::exception &e) {
        m_lastError = QString::fromLocal8Bit(e.what());
        return QString();
    }
    return fileName;
}
