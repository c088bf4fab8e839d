#include "RestructureTables.h"

void RestructureTables(const QString &folder)
{
    // The upgrade run comes with its own change; until then a folder is taken as it is.
    Q_UNUSED(folder);
}
