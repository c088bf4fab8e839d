#pragma once

#include <array>
#include <cstdint>

#include "Currency.h"
#include "FolderDb.h"

class TDolmOperator;

// The figures of one month of a quarter (or of the whole quarter) for the
// statistics of employment and wages, each taken from the stored rows.
struct TQuarterStatFigures {
    // Labour contracts: the employee rows (Vid other than 1), one person by EGN.
    int Persons = 0;               // under contract on the last day (BegDate..EndDate)
    std::int64_t AverageHundredths = 0; // the average listed number, in hundredths
    std::int64_t OtrDni = 0;
    std::int64_t OtrChasa = 0;
    Currency Vsitschko;
    Currency EmployerShare;        // Suma_sobst of the month's obligation lines
    // Owners' rows (Vid 1), apart.
    int Owners = 0;
    Currency OwnersVsitschko;
    // Civil contracts: the month rows joined to their contracts.
    int Performers = 0;
    Currency SumaMesec;
    bool HasRows = false;          // any row of the three kinds
};

// The quarter: its three months and its totals. In the totals the persons are those
// of the quarter's last day, the average listed number is the mean of the three
// months' averages, owners and performers are counted once each over the quarter,
// and the rest is summed.
struct TQuarterStat {
    int Godina = 0;
    int Trimes = 0;
    std::array<TQuarterStatFigures, 3> Months;
    TQuarterStatFigures Total;
    bool HasRows() const { return Total.HasRows; }
};

// Reads the quarter (1 to 4) of the year. For each month with employee rows the
// month's obligations are rebuilt first for the payroll rows other than owners over
// every department (TDolmOperator::CalcSobst, all or nothing), and the employer's
// shares are summed from the lines it wrote; no payroll row is changed. An error of
// a rebuild reaches the caller.
TQuarterStat ReadQuarterStat(const FolderDb &Db, TDolmOperator &Engine, int Godina, int Trimes);
