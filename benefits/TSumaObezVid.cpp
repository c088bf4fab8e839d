/*
 * Supplies the model number and marks the kind manual only.
 */
#include "TSumaObezVid.h"

#include "InternalObezTable.h"

int TSumaObezVid::GetInternalVid() const
{
    return ObezInternal::Suma;
}

bool TSumaObezVid::IsManualOnly() const
{
    return true;
}
