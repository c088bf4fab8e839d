#pragma once

#include "TObezVid.h"

// The non-standard benefit: its days and sums are entered by hand; computing copies
// the record's values. No arguments, no payroll columns of its own.
class TSumaObezVid final : public TObezVid
{
public:
    TSumaObezVid(const FolderDb &Db, const DataSet &Row) : TObezVid(Db, Row) {}

    int GetInternalVid() const override;
    bool IsManualOnly() const override;
};
