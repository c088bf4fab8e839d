#pragma once

#include "TTrZloObezVid.h"

// The occupational disease: computed as the labour accident. No payroll columns of
// its own.
class TProfBolObezVid final : public TTrZloObezVid
{
public:
    TProfBolObezVid(const FolderDb &Db, const DataSet &Row) : TTrZloObezVid(Db, Row) {}

    int GetInternalVid() const override;
};
