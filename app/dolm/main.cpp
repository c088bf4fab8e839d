#include <QMainWindow>

#include "IWaitingForm.h"
#include "TLogForm.h"
#include "TQdApplication.h"
#include "TWaitingForm.h"
#include "WidgetMessageSink.h"

int main(int argc, char **argv)
{
    TQdApplication app(argc, argv, QStringLiteral("dolm"), TQdApplication::DolmTitle());
    TWaitingFormFactory waitingForms;
    const ScopedWaitingFormFactory installedWaitingForms(&waitingForms);
    WidgetMessageSink::SetLogViewer(&TLogForm::ShowLog);

    QMainWindow window;
    window.setWindowTitle(ApplicationTitle());
    window.resize(800, 600);
    window.show();
    const int result = app.exec();
    WidgetMessageSink::SetLogViewer({});
    return result;
}
