/*
 * Carries a database failure as an exception whose cause is told by a numeric code kept as text.
 * The public constructors end in the protected one, which adds the class name for logging. The
 * tests parse the code on each call, so an error made from a message alone has no code and answers
 * false to both.
 */
#include "EDatabaseError.h"

#include <QSqlError>

namespace {

QString textOf(const QSqlError &error)
{
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

} // namespace

EDatabaseError::EDatabaseError(const QString &message, const QString &nativeCode,
                               const QString &statement)
    : EDatabaseError(message, QStringLiteral("EDatabaseError"), nativeCode, statement)
{
}

EDatabaseError::EDatabaseError(const QString &message, const QString &className,
                               const QString &nativeCode, const QString &statement)
    : EQdException(message, className), m_nativeCode(nativeCode), m_statement(statement)
{
}

EDatabaseError::EDatabaseError(const QSqlError &error, const QString &statement)
    : EDatabaseError(textOf(error), error.nativeErrorCode(), statement)
{
}

int EDatabaseError::primaryCode() const
{
    bool ok = false;
    const int code = m_nativeCode.toInt(&ok);
    // The low byte of an extended code is its primary code: 517 & 0xff is 5. Text that is no
    // number gives 0.
    return ok ? (code & 0xff) : 0;
}

bool EDatabaseError::isBusyOrLocked() const
{
    constexpr int SqliteBusy = 5;
    constexpr int SqliteLocked = 6;
    // Told by SQLite's result code, never by the text.
    const int code = primaryCode();
    return code == SqliteBusy || code == SqliteLocked;
}

bool EDatabaseError::isUniqueViolation() const
{
    constexpr int SqliteConstraintPrimaryKey = 1555;
    constexpr int SqliteConstraintUnique = 2067;
    // Told by SQLite's extended result code, never by the text.
    bool ok = false;
    const int code = m_nativeCode.toInt(&ok);
    // The whole code is compared, since both values reduce to the same primary code, 19, which
    // other constraint failures share.
    return ok && (code == SqliteConstraintUnique || code == SqliteConstraintPrimaryKey);
}

EDatabaseError InvalidFieldValueError(const QString &text, const QString &field)
{
    return EDatabaseError(QStringLiteral("'%1' не е валидна стойност за полето '%2'.").arg(text, field));
}
