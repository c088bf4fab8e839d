#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include "Currency.h"
#include "DayBits.h"
#include "FolderDb.h"
#include "IDolmOperator.h"
#include "InsurableThresholds.h"
#include "TCatInfo.h"
#include "TFirmaInfo.h"
#include "TIzpulnitel.h"
#include "TMesecInfo.h"

class DataSet;
class TQdVariantHash;
class TRate;
struct TParagraph;

// The payroll engine of one firm data folder. The data module owns the engine of
// its open folder (DataMod().Operator(), made by the factory the program installs);
// tests build one on a firm folder of their own. It serves the firm record and the
// month record with their caches, the helpers on the payroll row being computed, the
// firm's report variables, the small lookups of categories, performers and
// departments, and the recalculation of whole months.
//
// Every operation works on the folder's database given at construction through
// short-lived queries with bound values; nothing stays open. Database errors reach
// the caller.
//
// Caches:
// - The firm record is read once and kept until MarkFirmaStale() (the data module
//   calls it each time it opens the folder) or SaveFirmaInfo().
// - The month record: one entry, keyed by the data folder, the year and the month.
//   It is kept only for a month whose row exists with working days; reading such a
//   row without working days empties it, reading a missing month leaves it as it is.
//   DropMesecCache() empties it: every writer of dolmExt calls it (SaveMesecInfo
//   does).
class TDolmOperator : public IDolmOperator
{
public:
    // The engine of the folder of Db. Captions gives the firm's name and town for
    // the report variables; without it they are empty.
    explicit TDolmOperator(const FolderDb &Db, TFirmCaptionsSource Captions = {});
    ~TDolmOperator() override;
    TDolmOperator(const TDolmOperator &) = delete;
    TDolmOperator &operator=(const TDolmOperator &) = delete;

    void MarkFirmaStale() override { FFirmaStale = true; }
    bool FirmaStale() const override { return FFirmaStale; }

    Currency StatutoryMRZ(int Year, int Month) override;
    // The statutory figures of the year (StatutoryFigures.h).
    Currency MaxInsurableIncome(int Year) override;
    int EmployerSickDays(int Year) override;
    int MaxEmployerSickDaysPerYear(int Year) override;
    Currency SmallChildBenefit(int Year) override;
    // Not computed yet: raises EQdException.
    int WorkDaysOfRow(int Year, int Month, const DataSet &Row) override;
    void DropMesecCache() override;

    // The database of the data folder the engine works on.
    const FolderDb &Db() const { return m_db; }

    // ---- The firm record ----
    // The firm row (Nomer -1 of dolmVedom) and the keys; NDR is always empty, a key
    // porN_2010/porN_2011 that holds no number reads as 0, NKID2008 keeps its first 4
    // characters. Without the firm row its fields read empty and 0.
    void GetFirmaInfo(TFirmaInfo &Info);
    // Writes the firm row (inserted when missing) and the keys, all or nothing, and
    // makes the cached record stale. NDR is not stored; texts longer than their
    // column are cut to it.
    void SaveFirmaInfo(const TFirmaInfo &Info);
    QString GetFirmaBulstat();
    bool IsOsigKasa();
    // The firm's economic-activity code (NKID2008 of the firm record), for any year.
    QString GetFirmaNKID2008(qint16 Year);
    // The firm's report variables: FirmaIme, FirmaGrad, FirmaAdres, FirmaBulstat,
    // FirmaNDR, FirmaDanGrad, FirmaFRCPodrazdel, FirmaTelefon (texts), FirmaKID
    // (porN_2011, an integer) and FirmaPostCode (decimal text). The name and the town
    // are those of the captions given at construction.
    void PutFirmaVars(TQdVariantHash &Hash, const TFirmaInfo &Info);

    // ---- The month record ----
    // The month's dolmExt row; for a month without a row: ObBrDni 0, BrDni 0, MRZ the
    // statutory minimum wage of the month, VidKlas 2, RabDniBits Monday to Friday of
    // the month, IzplatNa empty. BrDni is always counted from the bits; a VidKlas of 0
    // reads as 2.
    void GetMesecInfo(int Year, int Month, TMesecInfo &Info) override;
    void GetMesecInfoOf(TMesecInfo &Info, const QDate &Date);
    // Stores the month (updating its row or inserting one) and empties the month
    // cache. ObBrDni, BrDni and MRZ are written only when not 0, VidKlas 0 is stored
    // as 2, IzplatNa always; RabDniBits never (the calendar writes it). A new row gets
    // 0 for ObBrDni and BrDni and the statutory minimum wage for MRZ when those are 0.
    void SaveMesecInfo(int Year, int Month, const TMesecInfo &Info) override;
    void SaveMesecInfoOf(const TMesecInfo &Info, const QDate &Date);
    // The stored working-day bits of the month of the date; 0 without a row.
    TDayBits GetRabDniBits(const QDate &Date);

    // ---- The payroll row being computed ----
    // Set by the row computations; not owned. nullptr: no row.
    void SetCurRow(DataSet *Row) { FCurRow = Row; }
    DataSet *CurRow() const { return FCurRow; }
    // The field's value rounded to 4 decimals (half away from zero); 0 for null.
    double RowValue(const QString &Name) const;
    // Stores the value when the row is in edit or insert state; otherwise nothing.
    void SetRowField(const QString &Name, double Value);
    // The field's RowValue rounded to cents (half away from zero), stored through
    // SetRowField.
    void RoundRowField(const QString &Name);
    // Rounds an amount to cents, half away from zero.
    static void RoundScaled2(Currency &Amount);

    // Guard against re-entry of the owners' basic-wage computation.
    bool InSobstOsnZap() const { return FInSobstOsnZap; }
    void SetInSobstOsnZap(bool Value) { FInSobstOsnZap = Value; }

    // ---- Small getters ----
    // Rez4 of the version row (dolmVedom, Nomer 0); -1 without that row.
    int GetDataVersion();
    // CatTrud and Flags are set to 0 first; then the category's row fills ID, ImeCat,
    // CatTrud and Flags (without the bit 2). For an unknown ID the other fields keep
    // what the caller put there.
    void GetCatInfo(int ID, TCatInfo &Info);
    // The performer (dolmNom, Type 1) of the ID; for an unknown ID only ID is set, to -2.
    // TypeOsig outside 0 to 2 reads as 0.
    void GetIzpulnitel(int ID, TIzpulnitel &Info);
    // The department's name; "*** Неизвестен отдел" for an unknown ID.
    QString GetOtdelName(int ID);
    // The department's BulstatChOK, its NKID; empty for an unknown ID.
    QString GetOtdelBulstat(int ID);
    QString GetOtdelNKID(int ID);
    // The department's activity row (PorNomer); 0 for an unknown ID.
    int GetOtdelPorNomer(int ID);

    // The employer's (EmployeeSide false) or the employee's share of an obligations
    // line, as an exact rate; the labour-accident kind takes the firm record's activity
    // code.
    TRate ParagraphRate(const TParagraph &Line, int Year, bool EmployeeSide, int Month);

    // ---- Services of the payroll row ----
    double AvgDailyWage(const DataSet &Row) override;
    double ObezBaseOfRow(const DataSet &Row) override;
    double NetForPayment(const DataSet &Row) override;
    bool IsReducedSickPayPeriod(const QDate &Date) override;

    // ---- Recalculation ----
    // Recalculates every payroll row of the month of Month (Count 0), or of the months
    // from it to Count months later, in the order of month, number and owner flag,
    // behind the progress window "Преизчисляване...". Before each row the month
    // record is read; each row still in edit after RecalcRow is posted. An exception
    // from a row ends the run (the window closes) and reaches the caller.
    //
    // The run is one transaction, and each row (its computation and its post) a
    // savepoint inside it: a row that fails leaves nothing of its own changes, the
    // rows done before it are committed before the exception goes on, and a run that
    // never ends (the process killed) leaves the months as they were.
    void RecalcMonths(qint16 Count, const QDate &Month);
    // The recalculation of one payroll row (the dataset's current record) of the
    // month; with Silent false its warnings are shown. Not available yet: raises
    // EQdException.
    virtual void RecalcRow(DataSet &Row, int Year, int Month, bool Silent);

private:
    // The last month record read, for its folder, year and month.
    struct TMesecCache
    {
        bool valid = false;
        QString folder;
        int year = 0;
        int month = 0;
        TMesecInfo info;
    };

    // A short-lived live query of the folder's database, opened.
    void openQuery(DataSet &Query, const QString &Table, const QString &Condition,
                   const QVariantList &Params, const QString &Order = QString()) const;
    bool openOtdel(DataSet &Query, int ID) const;

    FolderDb m_db;
    TFirmCaptionsSource m_captions;
    TMesecCache m_mesecCache;

    TFirmaInfo FFirmaInfo;
    DataSet *FCurRow = nullptr;
    bool FInSobstOsnZap = false;
    // True after creation and after the firm data were saved, and set by the data
    // module at each opening of the folder: the cached firm data must be read again.
    bool FFirmaStale = true;
};

// Rounds an extended value to cents in place, half away from zero.
void RoundExt2(long double &Value);

// The report name of the firm: the name and " - " (at most 33 characters), then the
// town, at most 63 characters in all.
QString FirmaReportName(const QString &Name, const QString &Town);

// The fields of the firm record that the insurable-income threshold rules read.
TThresholdFirm ThresholdFirmOf(const TFirmaInfo &Info);

// The engine of the data module's open folder (DataMod().Operator()), for callers
// that reach the one engine of the program.
TDolmOperator &Operator();
