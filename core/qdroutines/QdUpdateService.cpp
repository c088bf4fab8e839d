/*
 * Returns the update service address compiled in through the macro QD_UPDATE_SERVICE_URL.
 */
#include "QdUpdateService.h"

QString DefaultUpdateServiceAddress()
{
    return QStringLiteral(QD_UPDATE_SERVICE_URL);
}
