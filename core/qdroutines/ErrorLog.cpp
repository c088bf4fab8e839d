/*
 * Turns an exception that reached the top of the program into a log line and a message box. The
 * handler overloads end in the one that takes a mode: it has the exception described, stops there
 * if there is nothing to report, appends the line if the mode asks for it, then shows the message.
 * A failed log write does not stop the box.
 */
#include "ErrorLog.h"

#include <QFile>

#include "EQdException.h"
#include "MessageSink.h"
#include "ProgramFolder.h"
#include "QdDates.h"

namespace {

bool appendLine(const QString &fileName, const QString &line)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    const bool written = file.write(bytes) == bytes.size();
    // Written bytes may still sit in the buffer until close() flushes them, so the error is
    // checked only afterwards; a full disk can show up this late.
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace

QString ErrorLogLine(const QDateTime &at, const QString &className, const QString &message)
{
    return DateToTextSep(QLatin1Char('.'), at.date()) + QLatin1Char(' ') + TimeToTextHhNn(at)
        + QStringLiteral(": (") + className + QStringLiteral(") ") + message;
}

bool AppendErrorLog(const QDateTime &at, const QString &className, const QString &message)
{
    const QString line = ErrorLogLine(at, className, message);
    const QString name = QStringLiteral("error.log");
    const QString first = ProgramDataFolder();
    // The name is joined without a separator, so the folder text has to end with one.
    if (appendLine(first + name, line))
        return true;
    const QString fallback = UserDataFolder();
    // When both folders are the same, a second attempt is skipped.
    if (fallback != first && appendLine(fallback + name, line))
        return true;
    return false;
}

void HandleApplicationException(std::exception_ptr error, const QDateTime &now)
{
    HandleApplicationException(error, now, ErrorLogMode::Write);
}

bool DescribeException(std::exception_ptr error, QString &className, QString &message)
{
    if (!error)
        return false;
    // Rethrowing is the way to get at the type inside an exception_ptr. The handlers run from
    // derived to base: EAbort after EQdException would never be reached, and cancellations would
    // be reported.
    try {
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        return false;
    } catch (const EQdException &e) {
        className = e.className();
        message = e.message();
    } catch (const std::exception &e) {
        className = QStringLiteral("Exception");
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        className = QStringLiteral("Exception");
        message = QStringLiteral("Unknown exception");
    }
    return true;
}

void HandleApplicationException(std::exception_ptr error, const QDateTime &now, ErrorLogMode mode)
{
    QString className;
    QString message;
    if (!DescribeException(error, className, message))
        return;
    if (mode == ErrorLogMode::Write)
        AppendErrorLog(now, className, message);
    MessageSink().exceptionBox(message);
}

void HandleApplicationException(std::exception_ptr error)
{
    HandleApplicationException(error, QDateTime::currentDateTime());
}
