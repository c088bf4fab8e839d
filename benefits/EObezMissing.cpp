/*
 * Puts the ID into the message while constructing the base class.
 */
#include "EObezMissing.h"

EObezMissing::EObezMissing(int ID)
    : EQdException(QStringLiteral("Липсва запис с ID=%1 в dolmObez и/или dolmVedom").arg(ID))
{
}
