/*
 * Derives from EQdException directly, so handlers of EDatabaseError do not catch it.
 */
#include "ERecordNotFound.h"

ERecordNotFound::ERecordNotFound(const QString &message) : EQdException(message)
{
}
