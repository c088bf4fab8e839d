/*
 * Copies a single record into the hash in field order, so the caller must position the query
 * first.
 */
#include "VariantHashLoad.h"

#include "DataSet.h"
#include "TQdVariantHash.h"

void LoadFromQuery(TQdVariantHash &Hash, const DataSet *Query)
{
    if (!Query || !Query->active() || Query->isEmpty())
        return;
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const DataField &field = Query->field(i);
        Hash.SetBox(field.fieldName(), field.value());
    }
}
