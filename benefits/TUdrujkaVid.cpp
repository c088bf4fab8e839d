/*
 * Identifies the deduction's model and restricts it to manual entry.
 */
#include "TUdrujkaVid.h"

#include "InternalObezTable.h"

int TUdrujkaVid::GetInternalVid() const
{
    return ObezInternal::Udrujka;
}

bool TUdrujkaVid::IsManualOnly() const
{
    return true;
}
