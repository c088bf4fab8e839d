#pragma once

// Installs the catalogue's answers for the storage and dataset layers (the primary
// index of a table, by which a table dataset orders its rows). Called once at
// start-up by the data module, and by tests that open table datasets.
void InstallCatalogueResolvers();
