#include <QStyleFactory>

#include "ProgramFolder.h"
#include "QdVersion.h"
#include "SingleInstance.h"
#include "TQdApplication.h"
#include "TUploadForm.h"
#include "UploaderLock.h"

// qdUpload <path of upload.ini>: sends the archive that the exchange file names.
int main(int argc, char **argv)
{
    KeepFileVersionMarker();
    // Without the exchange file there is nothing to send and nothing to say.
    if (argc < 2)
        return 0;
    // An escaped failure is only shown; the uploader keeps no error log.
    TQdApplication app(argc, argv, QStringLiteral("qdUpload"),
                       QStringLiteral("Изпращане на данни"), ErrorLogMode::None);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setQuitOnLastWindowClosed(false);

    // One upload at a time for the user; the lock is held until the process ends.
    SingleInstance instance(UploaderLockFile());
    if (!AcquireUploaderLock(instance))
        return 1;

    const QString iniPath = QString::fromLocal8Bit(argv[1]);
    TUploadForm window(iniPath, ProgramFolder());
    QObject::connect(&window, &TUploadForm::Finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return app.exec();
}
