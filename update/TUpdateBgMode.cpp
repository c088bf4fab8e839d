/*
 * RunBgMode creates the updater and hands it to Check, which loads the settings, applies them,
 * asks for outdated files and writes one status line. The standard and program exceptions thrown
 * on the way become the text of that line, so the caller learns of them from the file.
 */
#include "TUpdateBgMode.h"

#include <QFile>

#include "EQdException.h"
#include "QdFiles.h"
#include "TQdUpdateConfig.h"
#include "TWebUpdater.h"
#include "UpdaterCommandLine.h"

bool TUpdateBgMode::RunBgMode(const QStringList &arguments, const QString &programDir,
                              const QString &statusFolder)
{
    if (!UpdaterCommandLine::IsBgMode(arguments))
        return false;
    TWebUpdater updater;
    Check(updater, programDir, statusFolder);
    return true;
}

void TUpdateBgMode::Check(TWebUpdater &updater, const QString &programDir, const QString &statusFolder)
{
    const QString folder = AddTrailingBackslash(programDir);
    TConfigRec config;
    QString line;
    QFile status(AddTrailingBackslash(statusFolder) + StatusFileName());
    // Truncated before the check, so an earlier answer cannot be taken for the current one. The
    // check runs even if this fails, but its result is then not written.
    const bool opened = status.open(QIODevice::WriteOnly | QIODevice::Truncate);
    try {
        // Loaded inside the try block, so a failure in the settings is reported in the status line
        // too.
        TQdUpdateConfig::Load(folder + TQdUpdateConfig::IniFileName(), config);
        updater.SetSilent(true);
        updater.SetProgramDir(folder);
        updater.SetListName(config.listName);
        updater.SetCustomUrl(config.customUrl);
        updater.SetProxyServer(config.proxyServer);
        updater.SetProxyPort(config.proxyPort);
        line = updater.CheckForUpdates().Count() > 0 ? QStringLiteral("newer") : QStringLiteral("no_new");
    } catch (const EQdException &e) {
        line = QStringLiteral("Error: ") + e.message();
    } catch (const std::exception &e) {
        line = QStringLiteral("Error: ") + QString::fromLocal8Bit(e.what());
    }
    if (opened) {
        status.write(line.toUtf8() + '\n');
        status.close();
    }
}
