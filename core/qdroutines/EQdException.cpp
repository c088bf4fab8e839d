/*
 * Each exception carries its message twice, as QString for display and as UTF-8 bytes.
 */
#include "EQdException.h"

EQdException::EQdException(const QString &message)
    : EQdException(message, QStringLiteral("Exception"))
{
}

// The bytes are a member because what() returns a pointer into them, valid only while the
// exception lives.
EQdException::EQdException(const QString &message, const QString &className)
    : m_message(message), m_className(className), m_what(message.toUtf8())
{
}

EQdException::~EQdException() = default;

EAbort::EAbort()
    : EQdException(QStringLiteral("Operation aborted"), QStringLiteral("EAbort"))
{
}

EAssertionFailed::EAssertionFailed(const QString &message)
    : EQdException(message, QStringLiteral("EAssertionFailed"))
{
}

void Abort()
{
    throw EAbort();
}
