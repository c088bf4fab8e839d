#pragma once

#include <QStringList>

// The 28 regions of the employer's address, in the order the employer dialog lists
// them. The claims program's own list.
QStringList ClaimsRegionList();
