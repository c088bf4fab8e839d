#pragma once

#include <exception>

#include <QDateTime>
#include <QString>

// The line that the application-wide handler appends to "error.log":
// "dd.mm.yyyy hh:nn: (ClassName) message".
QString ErrorLogLine(const QDateTime &at, const QString &className, const QString &message);

// Appends one line to "error.log" in the program folder (ProgramDataFolder());
// when that fails, in the per-user data folder; when even that fails the line is
// dropped. Returns true when the line was written.
bool AppendErrorLog(const QDateTime &at, const QString &className, const QString &message);

// The class name and the message of an exception, as the application-wide handler
// records them; false for none and for the silent cancellation.
bool DescribeException(std::exception_ptr error, QString &className, QString &message);

// The application-wide handler: an exception that no form caught. The silent
// cancellation is ignored; any other exception gets its line in "error.log" and is
// shown through the exception box of the message sink.
void HandleApplicationException(std::exception_ptr error, const QDateTime &now);

// Whether the application-wide handler writes "error.log" (a program that keeps no
// error log only shows the message).
enum class ErrorLogMode { Write, None };
void HandleApplicationException(std::exception_ptr error, const QDateTime &now, ErrorLogMode mode);
void HandleApplicationException(std::exception_ptr error);
