/*
 * Changes only the model number; arguments and computation are inherited.
 */
#include "TProfBolObezVid.h"

#include "InternalObezTable.h"

int TProfBolObezVid::GetInternalVid() const
{
    return ObezInternal::ProfBol;
}
