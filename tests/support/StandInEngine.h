#pragma once

#include <QDate>
#include <QString>

#include "Currency.h"
#include "EQdException.h"
#include "IDolmOperator.h"
#include "TMesecInfo.h"

class DataSet;

// A payroll engine for the tests of the libraries below the payroll: every service
// raises EQdException naming itself unless a test overrides it; the firm data are
// stale until a test says otherwise, and marking them stale is counted.
class StandInEngine : public IDolmOperator
{
public:
    void MarkFirmaStale() override { ++staleMarks; }
    bool FirmaStale() const override { return staleMarks > 0; }

    Currency StatutoryMRZ(int, int) override { unexpected("StatutoryMRZ"); }
    int WorkDaysOfRow(int, int, const DataSet &) override { unexpected("WorkDaysOfRow"); }
    void DropMesecCache() override { ++cacheDrops; }
    void GetMesecInfo(int, int, TMesecInfo &) override { unexpected("GetMesecInfo"); }
    void SaveMesecInfo(int, int, const TMesecInfo &) override { unexpected("SaveMesecInfo"); }
    Currency AvgDailyWage(const DataSet &) override { unexpected("AvgDailyWage"); }
    Currency ObezBaseOfRow(const DataSet &) override { unexpected("ObezBaseOfRow"); }
    Currency NetForPayment(const DataSet &) override { unexpected("NetForPayment"); }
    bool IsReducedSickPayPeriod(const QDate &) override { unexpected("IsReducedSickPayPeriod"); }
    Currency MaxInsurableIncome(int) override { unexpected("MaxInsurableIncome"); }
    int EmployerSickDays(int) override { unexpected("EmployerSickDays"); }
    int MaxEmployerSickDaysPerYear(int) override { unexpected("MaxEmployerSickDaysPerYear"); }
    Currency SmallChildBenefit(int) override { unexpected("SmallChildBenefit"); }
    QString FormatSuma(Currency) override { unexpected("FormatSuma"); }
    QString FormatSuma2(Currency) override { unexpected("FormatSuma2"); }
    QString NewTempFileName() override { unexpected("NewTempFileName"); }
    QString ReportFooter() override { unexpected("ReportFooter"); }

    int staleMarks = 0;
    int cacheDrops = 0;

protected:
    [[noreturn]] static void unexpected(const char *service)
    {
        throw EQdException(QStringLiteral("StandInEngine: %1 не е зададена от теста").arg(QLatin1String(service)));
    }
};
