#pragma once

#include "IDolmOperator.h"

// The payroll engine: one instance, owned by the data module. For now it keeps
// the firm cache's stale flag and gives the statutory minimum wage.
class TDolmOperator : public IDolmOperator
{
public:
    TDolmOperator() = default;

    void MarkFirmaStale() override { FFirmaStale = true; }
    bool FirmaStale() const override { return FFirmaStale; }

    double StatutoryMRZ(int Year, int Month) override;
    // Not computed yet: raises EQdException.
    int WorkDaysOfRow(int Year, int Month, const DataSet &Row) override;
    // The month cache is not kept yet: nothing to drop.
    void DropMesecCache() override {}

private:
    // True after creation, after the firm data were saved and after a change of the
    // data folder: the cached firm data must be read again.
    bool FFirmaStale = true;
};

// The engine of the data module.
TDolmOperator &Operator();
