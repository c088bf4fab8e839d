/*
 * Joins a path and a system error into one exception text.
 */
#include "ClaimsFileError.h"

#include <QDir>

#include "EQdException.h"

void ThrowFileError(const QString &path, const QString &systemError)
{
    throw EQdException(QDir::fromNativeSeparators(path) + QStringLiteral(": ") + systemError);
}
