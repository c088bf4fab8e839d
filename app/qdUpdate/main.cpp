#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>

#include "ProgramFolder.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "QdVersion.h"
#include "SingleInstance.h"
#include "TMainForm.h"
#include "TQdApplication.h"
#include "TQdUpdateConfig.h"
#include "TUpdateBgMode.h"
#include "UpdaterCommandLine.h"

namespace {

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// "qdUpdate.status" goes beside the updated programs when that folder is writable,
// else into the suite's per-user data folder.
QString statusFolderOf(const QString &programDir)
{
    return IsFolderWritable(programDir) ? programDir : UserDataFolder();
}

} // namespace

int main(int argc, char **argv)
{
    KeepFileVersionMarker();
    const QStringList arguments = argumentsOf(argc, argv);

    // The background check needs no display and shows nothing.
    if (UpdaterCommandLine::IsBgMode(arguments)) {
        QCoreApplication app(argc, argv);
        KeepNumbersLocaleFree();
        app.setApplicationName(QStringLiteral("qdUpdate"));
        const QString programDir = UpdaterCommandLine::GetProgramDir(arguments, ProgramFolder());
        TUpdateBgMode::RunBgMode(arguments, programDir, ProgramDataFolder());
        return 0;
    }

    // The interactive update: of the own folder without a parameter or with "DEBUG",
    // else of the folder the parameter names. The program updates itself in place:
    // the running process keeps its old file, and the new one runs from the next start.
    TQdApplication app(argc, argv, QStringLiteral("qdUpdate"), QStringLiteral("Актуализация"),
                       ErrorLogMode::None);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString programDir = UpdaterCommandLine::GetProgramDir(arguments, ProgramFolder());

    // One interactive run per program folder: its lock lives in the folder "update".
    const QString updateFolder = programDir + QStringLiteral("update");
    if (!QDir().mkpath(updateFolder)) {
        ShowError(QStringLiteral("Папката на програмата не може да бъде актуализирана: ") + programDir);
        return 1;
    }
    QFile::setPermissions(updateFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SingleInstance instance(updateFolder + QStringLiteral("/qdUpdate.lock"));
    if (!instance.tryAcquire()) {
        ShowWarning(QStringLiteral("Актуализацията на тази папка вече е стартирана."));
        return 1;
    }

    TQdUpdateConfig::MigrateRetiredServerUrl(programDir + TQdUpdateConfig::IniFileName());
    QdUpdate::TMainForm window(programDir, statusFolderOf(programDir));
    if (window.ListName().isEmpty()) {
        ShowWarning(QStringLiteral("Не е зададен идентификатор на клиент"));
        return 0;
    }
    window.show();
    return app.exec();
}
