#include "TQdApplication.h"

#include "ErrorLog.h"
#include "WidgetMessageSink.h"

QString TQdApplication::DolmTitle()
{
    return QStringLiteral("Тремина");
}

TQdApplication::TQdApplication(int &argc, char **argv, const QString &programName,
                               const QString &title)
    : QApplication(argc, argv), m_sink(std::make_unique<WidgetMessageSink>())
{
    setApplicationName(programName);
    SetApplicationTitle(title);
    m_previousSink = SetMessageSink(m_sink.get());
}

TQdApplication::~TQdApplication()
{
    SetMessageSink(m_previousSink);
}

bool TQdApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
    return false;
}
