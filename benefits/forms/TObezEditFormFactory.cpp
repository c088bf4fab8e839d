/*
 * Creates a new parentless edit window per call, owned by the caller.
 */
#include "TObezEditFormFactory.h"

#include "TObezEditForm.h"

std::unique_ptr<IObezEditDialog> TObezEditFormFactory::create()
{
    return std::make_unique<TObezEditForm>();
}
