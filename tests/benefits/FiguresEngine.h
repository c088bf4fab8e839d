#pragma once

#include <map>
#include <optional>
#include <utility>

#include <QDate>
#include <QString>

#include "Currency.h"
#include "DataSet.h"
#include "DayBits.h"
#include "StandInEngine.h"
#include "StatutoryFigures.h"
#include "TMesecInfo.h"

// An engine for the computed benefit kinds: the statutory figures of the year unless
// a test sets its own, month data set by the test (Monday to Friday and a minimum
// wage of 240 for a month it did not set), and the amounts of a payroll row read from
// the row: AvgDailyWage from OsnZap / OtrDni in cents, the base for benefits from
// OblDohod and the net from ChistaSuma. Counts the rows priced for the employer's
// daily amount.
class FiguresEngine : public StandInEngine
{
public:
    Currency MaxInsurableIncome(int Year) override
    {
        return maxInsurableIncome ? *maxInsurableIncome : ::MaxInsurableIncome(Year);
    }
    int EmployerSickDays(int Year) override
    {
        return employerSickDays ? *employerSickDays : ::EmployerSickDays(Year);
    }
    int MaxEmployerSickDaysPerYear(int Year) override
    {
        return maxEmployerSickDaysPerYear ? *maxEmployerSickDaysPerYear : ::MaxEmployerSickDaysPerYear(Year);
    }
    Currency SmallChildBenefit(int Year) override { return ::SmallChildBenefit(Year); }

    void GetMesecInfo(int Year, int Month, TMesecInfo &Info) override
    {
        const auto found = months.find({Year, Month});
        if (found != months.end()) {
            Info = found->second;
            return;
        }
        Info = TMesecInfo();
        Info.RabDniBits = DefaultWorkDayBits(QDate(Year, Month, 1));
        Info.BrDni = CountDayBits(Info.RabDniBits);
        Info.MRZ = Currency::fromInt(240);
    }
    void setMonth(int Year, int Month, TDayBits Bits, Currency MRZ)
    {
        TMesecInfo info;
        info.RabDniBits = Bits;
        info.BrDni = CountDayBits(Bits);
        info.MRZ = MRZ;
        months[{Year, Month}] = info;
    }

    Currency AvgDailyWage(const DataSet &Row) override
    {
        ++pricedRows;
        pricedEgn = Row.fieldByName(QStringLiteral("EGN")).asString();
        const int days = Row.fieldByName(QStringLiteral("OtrDni")).asInteger();
        return days == 0 ? Currency() : (Row.fieldByName(QStringLiteral("OsnZap")).asCurrency() / days).roundToCents();
    }
    Currency ObezBaseOfRow(const DataSet &Row) override
    {
        return Row.fieldByName(QStringLiteral("OblDohod")).asCurrency();
    }
    Currency NetForPayment(const DataSet &Row) override
    {
        return Row.fieldByName(QStringLiteral("ChistaSuma")).asCurrency();
    }
    bool IsReducedSickPayPeriod(const QDate &Date) override
    {
        return Date >= QDate(2010, 7, 1) && Date <= QDate(2011, 12, 31);
    }

    std::optional<Currency> maxInsurableIncome;
    std::optional<int> employerSickDays;
    std::optional<int> maxEmployerSickDaysPerYear;
    std::map<std::pair<int, int>, TMesecInfo> months;
    int pricedRows = 0;
    QString pricedEgn;
};
