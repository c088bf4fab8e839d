#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QDate>
#include <QString>

#include "Currency.h"
#include "DayBits.h"
#include "TDiskRecord.h"
#include "TRate.h"
#include "TRateCode.h"

struct TIzpulnitel;

// A rate as a declaration record holds it: the percentage (12.8 for 12.8 %), exact
// from the rate's thousandths of a percent.
double RatePercent(TRate rate);

// One month of a civil contract joined with its contract.
struct TDekl1ContractRow {
    QDate Data;     // the contract's start
    QDate DataKrai; // the contract's end
    QString IzpIme;
    bool VnasqDOO = false; // state social insurance is due
    bool VnasqZOV = false; // health insurance is due
    Currency OsigDohod;    // the insurable income of the month
};

// What a generation knows of the month and the firm.
struct TDekl1Month {
    int Year = 0;
    int Month = 0;
    int MonthDays = 0;      // the working days of the month
    TDayBits WorkDays = 0;  // which days they are
    QString FirmaBulstat;
    // The rate of a code for the month.
    std::function<TRate(TRateCode)> Rate;
    // What the records of payroll rows need besides: whether the firm has an own
    // insurance fund, the self-insured's minimum and the maximum insurable income of
    // the year, and the base of the health contribution on unpaid leave.
    bool OsigKasa = false;
    Currency MinInsurable;
    Currency MaxInsurable;
    long double ZovNeplBase = 0;
};

// The records of kind 14 of the month's civil contracts, without SQL: one per
// performer, the contracts of one performer combined into the first one's record.
class TDekl1ContractBuilder
{
public:
    explicit TDekl1ContractBuilder(TDekl1Month month);

    // Adds a contract month of the performer (born before 1960 when Old). A month that
    // owes neither state social nor health insurance is skipped: false.
    bool Add(const TDekl1ContractRow &Row, const TIzpulnitel &Performer, bool Old);

    // The records in the order their performers first appeared.
    std::vector<TDiskRecord> Records() const;

private:
    TDiskRecord newRecord(const TDekl1ContractRow &Row, const TIzpulnitel &Performer) const;
    double percent(TRateCode code, bool Old) const;

    TDekl1Month m_month;
    std::vector<TDiskRecord> m_records;
    std::vector<Currency> m_income;   // F36 of each record, summed exactly
    std::vector<Currency> m_young;    // F78 of each record
    std::map<QString, std::size_t> m_byEgn;
};
