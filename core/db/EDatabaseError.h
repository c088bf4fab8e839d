#pragma once

#include "EQdException.h"

class QSqlError;

// A failure of the database: the SQLite text, its error code and the statement
// that failed. Logged under the class name "EDatabaseError".
class EDatabaseError : public EQdException
{
public:
    explicit EDatabaseError(const QString &message, const QString &nativeCode = QString(),
                            const QString &statement = QString());
    // The failure Qt reports for a statement: SQLite's text (Qt's own when SQLite gave
    // none) and SQLite's extended result code.
    EDatabaseError(const QSqlError &error, const QString &statement);

    // SQLite's extended result code as text ("5", "517"...), empty when unknown.
    const QString &nativeCode() const { return m_nativeCode; }
    // The primary result code (the low byte of the extended code); 0 when unknown.
    int primaryCode() const;
    const QString &statement() const { return m_statement; }

    // The database is busy or locked by another connection or process.
    bool isBusyOrLocked() const;
    // A write refused because its key is taken: a unique index or the primary key
    // already holds the value. Other constraints (NOT NULL, CHECK...) are not.
    bool isUniqueViolation() const;

protected:
    // For a subclass logged under its own class name.
    EDatabaseError(const QString &message, const QString &className, const QString &nativeCode,
                   const QString &statement);

private:
    QString m_nativeCode;
    QString m_statement;
};

// The refusal of a text that is no value for a field: "'<text>' не е валидна стойност
// за полето '<field>'.", the field named as the user knows it where a title is known.
EDatabaseError InvalidFieldValueError(const QString &text, const QString &field);
