#include "TQdApplication.h"

#include "ErrorLog.h"
#include "IWaitCursor.h"
#include "QdNumbers.h"
#include "WidgetMessageSink.h"
#include "WidgetWaitCursor.h"

QString TQdApplication::DolmTitle()
{
    return QStringLiteral("Тремина");
}

TQdApplication::TQdApplication(int &argc, char **argv, const QString &programName,
                               const QString &title, ErrorLogMode errorLog)
    : QApplication(argc, argv), m_sink(std::make_unique<WidgetMessageSink>()),
      m_waitCursor(std::make_unique<WidgetWaitCursor>()), m_errorLog(errorLog)
{
    KeepNumbersLocaleFree();
    setApplicationName(programName);
    SetApplicationTitle(title);
    m_previousSink = SetMessageSink(m_sink.get());
    m_previousWaitCursor = SetWaitCursor(m_waitCursor.get());
}

TQdApplication::~TQdApplication()
{
    SetWaitCursor(m_previousWaitCursor);
    SetMessageSink(m_previousSink);
}

bool TQdApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleApplicationException(std::current_exception(), QDateTime::currentDateTime(),
                                   m_errorLog);
    }
    return false;
}
