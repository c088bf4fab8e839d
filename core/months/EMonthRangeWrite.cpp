/*
 * Passes the failure's message on to the base exception and keeps the index beside it.
 */
#include "EMonthRangeWrite.h"

EMonthRangeWrite::EMonthRangeWrite(int index, const QString &message)
    : EQdException(message, QStringLiteral("EMonthRangeWrite")), m_index(index)
{
}
