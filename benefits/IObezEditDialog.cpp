/*
 * Keeps the installed factory in one pointer shared by the whole process, without locking; the
 * returned previous pointer lets scopes nest and restore in reverse order.
 */
#include "IObezEditDialog.h"

namespace {

IObezEditDialogFactory *s_factory = nullptr;

} // namespace

IObezEditDialogFactory *SetObezEditDialogFactory(IObezEditDialogFactory *Factory)
{
    IObezEditDialogFactory *previous = s_factory;
    s_factory = Factory;
    return previous;
}

bool ObezEditDialogInstalled()
{
    return s_factory != nullptr;
}

std::unique_ptr<IObezEditDialog> CreateObezEditDialog()
{
    if (!s_factory)
        return nullptr;
    return s_factory->create();
}
