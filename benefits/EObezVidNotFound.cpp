/*
 * The message is complete once the base class is constructed.
 */
#include "EObezVidNotFound.h"

EObezVidNotFound::EObezVidNotFound(int ID)
    : EQdException(QStringLiteral("TObezVid.GetVidObj: Вид обезщетение с ID=%1 не е открит").arg(ID))
{
}
