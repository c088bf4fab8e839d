#pragma once

#include <vector>

#include <QDate>
#include <QHash>
#include <QString>

#include "Currency.h"
#include "FolderDb.h"
#include "TObezTotals.h"

// The month's benefit records of the sick-leave group, labour accident and
// occupational disease (internal kinds 10, 12 and 13, no deductions), read by one
// query for a run over the month's payroll rows. A row's totals of a group are what
// TObezEnumerator::CalcTotals gives for the row's ID, EGN, group and month: the
// row's own records and its person's records bound to no row.
class TSickGroupRecords
{
public:
    static constexpr int Groups[] = {10, 12, 13};

    TSickGroupRecords(const FolderDb &Db, const QDate &Month);

    // Days and sums of the group's records of the row (VedomID not 0) and its EGN.
    TObezTotalsGroup Totals(int VedomID, const QString &EGN, int Group) const;

private:
    struct Record
    {
        int vedomId = 0; // 0: bound to no payroll row
        int group = 0;   // the kind's internal kind
        int days = 0;
        int daysRL = 0;
        Currency suma;   // at four decimals
        Currency sumaRL;
    };
    QHash<QString, std::vector<Record>> m_records; // by EGN
};
