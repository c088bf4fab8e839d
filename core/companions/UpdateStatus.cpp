/*
 * Turns the first line of the status file into a state, and judges the installed updater by
 * comparing its file version with a fixed minimum. The two tests are independent of each other.
 */
#include "UpdateStatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CompanionPrograms.h"
#include "EQdException.h"
#include "QdFiles.h"
#include "QdVersion.h"

namespace UpdateStatus {

QString StatusFileName()
{
    return QStringLiteral("qdUpdate.status");
}

QString StatusFilePath(const QString &exchangeFolder)
{
    return QDir(exchangeFolder).filePath(StatusFileName());
}

TUpdateCheckState ReadUpdateStatus(const QString &exchangeFolder)
{
    const QString path = StatusFilePath(exchangeFolder);
    QFile file(path);
    if (!QFileInfo::exists(path))
        return ucsUnknown;
    if (!file.open(QIODevice::ReadOnly))
        throw EQdException(QStringLiteral("Файлът \"%1\" не може да се прочете: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Reads at most 256 bytes; a longer line is cut and matches neither word, so it ends as
    // ucsUnknown.
    QByteArray line = file.readLine(256);
    // The line feed goes before the carriage return: "newer\r\n" becomes "newer\r", then "newer".
    // In the other order the carriage return would stay and the comparison would fail.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    if (line == "newer")
        return ucsNewer;
    if (line == "no_new")
        return ucsNoNew;
    return ucsUnknown;
}

QString MinimumUpdaterVersion()
{
    return QStringLiteral("1.0.16");
}

bool IsUpdaterUsable(const QString &programFolder)
{
    if (!CompanionPrograms::IsProgramPresent(programFolder, CompanionPrograms::UpdaterProgramName()))
        return false;
    const QString version = FileVersionText(
        CompanionPrograms::ProgramPath(programFolder, CompanionPrograms::UpdaterProgramName()), false);
    // No order at all counts as unusable. Compared as numbers, 1.0.16 itself gives 0 and passes,
    // while 1.0.9 is below it because 9 < 16.
    const auto order = CompareVersions(version, MinimumUpdaterVersion());
    return order.has_value() && *order >= 0;
}

} // namespace UpdateStatus
