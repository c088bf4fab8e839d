/*
 * Fetches the list of files from the service by the list name and parses it line by line into the
 * list held by the base class. A list that already has entries is kept and no request is sent.
 */
#include "TWebUpdaterByList.h"

#include "EUpdateException.h"
#include "QdFiles.h"
#include "UpdateRoutines.h"

void TWebUpdaterByList::LoadFileList()
{
    if (m_serverList.Count() > 0)
        return;
    const QString prefix = QStringLiteral("Актуализацията е прекратена заради грешка с текст:\n\r\n\r");
    if (m_listName.isEmpty())
        throw EUpdateException(prefix + QStringLiteral("bug: Първо задайте име на списъка с файловете"));
    QString answer;
    try {
        answer = PostRequest({{QStringLiteral("exe"), m_listName},
                              {QStringLiteral("version"), UpdaterVersion()},
                              {QStringLiteral("winname"), GetLocalHostName()}});
    } catch (const EUpdateException &e) {
        throw EUpdateException(prefix + e.message());
    }
    if (answer.trimmed().isEmpty())
        throw EUpdateException(prefix + QStringLiteral("Списъкът с файловете е празен"));
    for (QString line : answer.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Trimming only decides whether the line is blank; the parser gets the line with its own
        // spaces.
        if (!line.trimmed().isEmpty())
            m_serverList.AddFromLine(line);
    }
}

QString TWebUpdaterByList::UpdaterVersion()
{
    // The numbers 2, 4 and 7 give "2.4.07".
    return QString::asprintf("%d.%d.%.2d", QD_VERSION_MAJOR, QD_VERSION_MINOR, QD_VERSION_RELEASE);
}
