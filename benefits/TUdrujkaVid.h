#pragma once

#include "TObezVid.h"

// The standard deduction: the sum deducted is entered by hand; computing copies
// the record's values. No arguments, no payroll columns of its own.
class TUdrujkaVid final : public TObezVid
{
public:
    TUdrujkaVid(const FolderDb &Db, const DataSet &Row) : TObezVid(Db, Row) {}

    int GetInternalVid() const override;
    bool IsManualOnly() const override;
};
