/*
 * Puts the error number into the message and keeps it for callers.
 */
#include "EInOutError.h"

EInOutError::EInOutError(int errorNumber)
    : EQdException(QStringLiteral("Входно-изходна грешка №%1").arg(errorNumber),
                   QStringLiteral("EInOutError")),
      m_errorNumber(errorNumber)
{
}
