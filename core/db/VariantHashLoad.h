#pragma once

class DataSet;
class TQdVariantHash;

// Stores the value of every field of the query's current record in the bag, under
// the field's name (TQdVariantHash::SetBox). Does nothing when no query is given or
// the query is closed or empty.
void LoadFromQuery(TQdVariantHash &Hash, const DataSet *Query);
