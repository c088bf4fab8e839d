/*
 * Passes the function PrimaryIndexFields itself, uncalled, as the primary index resolver.
 */
#include "CatalogueResolvers.h"

#include "PrimaryIndexResolver.h"
#include "TableCatalogue.h"

void InstallCatalogueResolvers()
{
    SetPrimaryIndexResolver(PrimaryIndexFields);
}
