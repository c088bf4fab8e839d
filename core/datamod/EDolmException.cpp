/*
 * Hands the message to EDatabaseError under a fixed name, with the other two texts empty.
 */
#include "EDolmException.h"

EDolmException::EDolmException(const QString &message)
    : EDatabaseError(message, QStringLiteral("EDolmException"), QString(), QString())
{
}
