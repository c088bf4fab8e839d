#pragma once

class Currency;
class DataSet;

// The services of the payroll engine that upgrade steps call. The engine lives in a
// library above the application core; whoever runs the upgrade passes it in.
class IUpgradeEngine
{
public:
    virtual ~IUpgradeEngine() = default;

    // The statutory minimum monthly wage of a month, for a month that has no wage of
    // its own in the months table.
    virtual Currency StatutoryMRZ(int Year, int Month) = 0;
    // The working days of the month for the person of a payroll row (the dataset's
    // current record), from the month's record and its day bits.
    virtual int WorkDaysOfRow(int Year, int Month, const DataSet &Row) = 0;
    // Forgets the cached month records; called after the months table was written.
    virtual void DropMesecCache() = 0;
};
