#pragma once

#include "IDolmOperator.h"

// The payroll engine: one instance, owned by the data module. For now it keeps
// the firm cache's stale flag only.
class TDolmOperator : public IDolmOperator
{
public:
    TDolmOperator() = default;

    void MarkFirmaStale() override { FFirmaStale = true; }
    bool FirmaStale() const override { return FFirmaStale; }

private:
    // True after creation, after the firm data were saved and after a change of the
    // data folder: the cached firm data must be read again.
    bool FFirmaStale = true;
};

// The engine of the data module.
TDolmOperator &Operator();
