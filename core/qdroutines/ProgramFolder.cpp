/*
 * Works out where the program finds and keeps its own files. An override held for the whole
 * process replaces the executable's folder while it is not empty, and the choice of the data
 * folder follows it. That choice is made anew on each call by trying to create a file, so it can
 * change during a run when the folder's rights change.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString s_override;

QString withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString ProgramFolder()
{
    if (!s_override.isEmpty())
        return withSeparator(s_override);
    return withSeparator(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString &folder)
{
    s_override = folder;
}

bool IsFolderWritable(const QString &folder)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    // Creating a real file tests what permission bits alone don't show, such as a read-only mount.
    // The object deletes the probe when it goes out of scope.
    QTemporaryFile probe(withSeparator(folder) + QStringLiteral("qdprobe_XXXXXX"));
    return probe.open();
}

QString UserDataFolder()
{
    // One folder for every program of the suite, whatever the running program's
    // name: the programs find each other's exchange files there.
    const QString suite = QStringLiteral("qdsuite");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share");
    folder = QDir(folder).filePath(suite);
    QDir().mkpath(folder);
    return withSeparator(folder);
}

QString ProgramDataFolder()
{
    const QString program = ProgramFolder();
    if (IsFolderWritable(program))
        return program;
    return UserDataFolder();
}
