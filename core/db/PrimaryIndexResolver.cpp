/*
 * Holds one process-wide function that names a table's primary index fields, and answers with an
 * empty list while none is installed.
 */
#include "PrimaryIndexResolver.h"

namespace {

TPrimaryIndexResolver &resolver()
{
    static TPrimaryIndexResolver r;
    return r;
}

} // namespace

void SetPrimaryIndexResolver(TPrimaryIndexResolver r)
{
    resolver() = std::move(r);
}

QStringList ResolvePrimaryIndex(const QString &table)
{
    const TPrimaryIndexResolver &r = resolver();
    return r ? r(table) : QStringList();
}
