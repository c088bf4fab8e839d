#include <QStyleFactory>

#include "ClaimsMessageSink.h"
#include "MessageSink.h"
#include "PreventSecondInstance.h"
#include "ProgramFolder.h"
#include "QdVersion.h"
#include "SingleInstance.h"
#include "SystemClaimsClock.h"
#include "TFMain.h"
#include "TQdApplication.h"

int main(int argc, char **argv)
{
    KeepFileVersionMarker();
    // The program keeps no error log: an escaped failure is only shown.
    TQdApplication app(argc, argv, QStringLiteral("Dravimor"), QStringLiteral("KELDAR Sorvel"),
                       ErrorLogMode::None);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ClaimsMessageSink sink;
    const ScopedMessageSink installedSink(&sink);

    // One copy per user, whatever its folder; the lock is held until the process ends.
    SingleInstance instance(DravimorLockFile());
    if (!PreventSecondInstance(instance))
        return 1;

    // The program works on the files beside its own executable.
    const QString folder = ProgramFolder();
    SystemClaimsClock clock;
    TFMain window(folder, clock);
    window.show();
    return app.exec();
}
