#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QString>

#include "Currency.h"
#include "IUpgradeEngine.h"
#include "TMesecInfo.h"

class DataSet;
class FolderDb;

// The services of the payroll engine that the application core, the benefits and the
// core windows call. The engine lives in a library above them; the data module owns
// the instance of its open data folder, made by the factory that the program
// installs at start, and the benefit records are handed the engine they use. A row
// is a dataset positioned on a dolmVedom row.
class IDolmOperator : public IUpgradeEngine
{
public:
    ~IDolmOperator() override = default;

    // Marks the cached firm data as stale, so that it is read again from the data
    // folder (the flag FFirmaStale).
    virtual void MarkFirmaStale() = 0;
    virtual bool FirmaStale() const = 0;

    // The month record (dolmExt) of a month, with the defaults of a month without a
    // row; storing it empties the month cache.
    virtual void GetMesecInfo(int Year, int Month, TMesecInfo &Info) = 0;
    virtual void SaveMesecInfo(int Year, int Month, const TMesecInfo &Info) = 0;

    // The daily amount of the employer-paid sick days of a row, rounded to cents.
    virtual Currency AvgDailyWage(const DataSet &Row) = 0;
    // The base of a row for the benefits: its income with the sick pay and the
    // benefits of the sick-leave group, labour accident and occupational disease.
    virtual Currency ObezBaseOfRow(const DataSet &Row) = 0;
    // The net amount of a row for payment, without its benefits.
    virtual Currency NetForPayment(const DataSet &Row) = 0;
    // True from 1 July 2010 up to 31 December 2011 (sick pay at 70 %, three days paid
    // by the employer).
    virtual bool IsReducedSickPayPeriod(const QDate &Date) = 0;

    // Statutory figures of a year.
    virtual Currency MaxInsurableIncome(int Year) = 0;
    virtual int EmployerSickDays(int Year) = 0;
    virtual int MaxEmployerSickDaysPerYear(int Year) = 0;
    virtual Currency SmallChildBenefit(int Year) = 0;

    // Texts of the reports. The amount with at most two decimals ("#######0.##") and
    // with exactly two ("#######0.00"); a new empty temporary file in the program's
    // private temporary folder (its full name); the footer line of the reports.
    virtual QString FormatSuma(Currency Amount) = 0;
    virtual QString FormatSuma2(Currency Amount) = 0;
    virtual QString NewTempFileName() = 0;
    virtual QString ReportFooter() = 0;
};

// The firm's name and town as the data module shows them in its captions; they are
// read when a data folder is opened.
struct TFirmCaptions
{
    QString Name;
    QString Town;
};
using TFirmCaptionsSource = std::function<TFirmCaptions()>;

// Makes the engine of a data folder: it works on the folder's database and takes the
// firm's captions from the source. The data module calls it when it opens a data
// folder other than the one open before, and frees the engine of the old folder.
using TOperatorFactory =
    std::function<std::unique_ptr<IDolmOperator>(const FolderDb &Db, TFirmCaptionsSource Captions)>;
