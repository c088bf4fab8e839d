#include <memory>

#include <QCoreApplication>
#include <QTimer>

#include "QdVersion.h"
#include "SingleInstance.h"
#include "TDataMod.h"
#include "TDolmShell.h"
#include "TQdApplication.h"
#include "TSplashForm.h"
#include "TSplashProgress.h"

int main(int argc, char **argv)
{
    KeepFileVersionMarker();
    // The application object names the program, sets the title and installs the
    // message boxes and the application-wide exception handler.
    TQdApplication app(argc, argv, QStringLiteral("dolm"), TQdApplication::DolmTitle());
    TDolmShell shell;

    // Only one copy runs; the lock is held until the process ends.
    SingleInstance instance;
    if (!instance.acquireOrNotify())
        return 1;

    auto splash = std::make_unique<TSplashForm>();
    splash->show();
    QCoreApplication::processEvents();
    TSplashProgress splashProgress(splash.get());
    // The services, the data module and the main window with every command and pane.
    if (!shell.Wire(&splashProgress))
        return 1;

    // The start-up window stays for one more second while the loop already runs.
    QTimer::singleShot(1000, &app, [&splash, &shell] {
        shell.DataMod().SetStartupProgress(nullptr);
        splash->hide();
        splash.reset();
    });
    return app.exec();
}
