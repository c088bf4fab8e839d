#pragma once

#include <vector>

#include "TDiskRecord.h"

// What the preview of declaration 1 hands to the file writer: whether the clerk
// confirmed writing, the keys of the records chosen for the file (in record order)
// and whether the whole transfer is a corrective one.
struct TSaveOptions {
    bool Accepted = false;
    std::vector<TDiskRecordKey> Records;
    bool Corrective = false;
};
