#pragma once

#include <memory>

#include <QApplication>

#include "ErrorLog.h"

class IMessageSink;
class IWaitCursor;

// The application object of the programs with windows. It names the program, sets
// the application title, installs the widget message sink and the wait cursor
// (the override cursor) for its lifetime, loads Qt's own Bulgarian texts and
// catches every exception that escapes an event handler: the application-wide
// handler writes its line to "error.log" and shows it. No exception crosses the
// event loop.
class TQdApplication : public QApplication
{
    Q_OBJECT
public:
    // The payroll program's title.
    static QString DolmTitle();

    // With ErrorLogMode::None the application-wide handler only shows the message.
    TQdApplication(int &argc, char **argv, const QString &programName, const QString &title,
                   ErrorLogMode errorLog = ErrorLogMode::Write);
    ~TQdApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::unique_ptr<IMessageSink> m_sink;
    IMessageSink *m_previousSink;
    std::unique_ptr<IWaitCursor> m_waitCursor;
    IWaitCursor *m_previousWaitCursor;
    ErrorLogMode m_errorLog;
};
