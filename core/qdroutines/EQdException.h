#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

// Base of every exception the system raises on purpose. It carries the message
// for the user exactly as written (line breaks included) and the class name that
// the application-wide handler writes to "error.log". A plain EQdException stands
// for the general exception class, whose name in the log is "Exception".
class EQdException : public std::exception
{
public:
    explicit EQdException(const QString &message);
    ~EQdException() override;

    const QString &message() const { return m_message; }
    const QString &className() const { return m_className; }
    const char *what() const noexcept override { return m_what.constData(); }

protected:
    EQdException(const QString &message, const QString &className);

private:
    QString m_message;
    QString m_className;
    QByteArray m_what;
};

// The silent cancellation: ends an operation without a message and without a
// line in "error.log".
class EAbort : public EQdException
{
public:
    EAbort();
};

// A call that correct code never makes (the helper library's assertions).
class EAssertionFailed : public EQdException
{
public:
    explicit EAssertionFailed(const QString &message);
};

// Raises the silent cancellation.
[[noreturn]] void Abort();
