#pragma once

#include <array>
#include <optional>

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
#include "TDecaInfoColl.h"
#include "TFirmaInfo.h"
#include "TIzpulnitel.h"
#include "TMesecInfo.h"
#include "TSobstTotals.h"
#include "TStaz.h"

class DataSet;
class TQdVariantHash;
class TObezVidCache;
class TRate;
class TRecalcLookups;
struct TParagraph;

// The payroll engine of one firm data folder. The data module owns the engine of
// its open folder (made by the factory the program installs) and the callers are
// handed it; tests build one on a firm folder of their own. It serves the firm record and the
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
// - During a run over many rows (RecalcMonths, or any caller holding a
//   TRecalcLookups) the categories, the month records with working days, the day
//   bits, the benefit kinds, the children, the department list and which persons
//   have supplement lines, certificates and file cards are read once for the run
//   and dropped when it ends; DropMesecCache() also drops the run's month records.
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
    // The working days of the row's person in the month: the month's working days
    // (its BrDni), or those from the day of BegDate and/or up to the day of EndDate
    // when these lie in the month (counted on the month's day bits). A row under
    // art. 114 (Chlen114) that is no owner row (Vid other than 1) gets 0 before 2009
    // and 40 / Chasa (whole-number division, Chasa 0 read as 8) from 2009. A
    // DniObez_ch222 of 1 or more is the result instead. A column the row does not have
    // (a folder being upgraded) reads as null.
    int WorkDaysOfRow(int Year, int Month, const DataSet &Row) override;
    void DropMesecCache() override;

    // The database of the data folder the engine works on.
    const FolderDb &Db() const { return m_db; }
    // The benefit kinds of the run in progress (TRecalcLookups); nullptr outside one.
    TObezVidCache *RunVidCache() const;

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
    // A row is a dataset positioned on a dolmVedom row; its month is its
    // Godina_mesec. Amounts are read at four decimals.

    // The children of the employee (dolmDeca rows of the EGN that are no month-bound
    // family rows: Rez4 0 or null), in the order of the table's primary index.
    TDecaInfoColl LoadChildren(const QString &EGN);
    // The hours per day of a row: Chasa, or, when the row has annexes (A1_EndDay not
    // 0), the hours of the annexes weighted by their days, rounded up (the third
    // annex counts only when A2_EndDay is not 0). Chasa when the annex days sum to 0.
    int DailyHours(const DataSet &Row);
    // True when a child of the EGN is, on the month's first day, not older in whole
    // years than the small-child window, or has unpaid child leave overlapping the
    // month.
    bool HasSmallChild(int Year, int Month, const QString &EGN);
    // The DeteNomer of the first child whose maternity leave (V_Otpuska_Ot to
    // V_Otpuska_Do) covers the date; -1 when none does.
    int ChildOnLeaveAt(const TDecaInfoColl &Children, const QDate &Date);
    // The maternity days of an employee row from 2008, from the children's maternity
    // leave: puts the row in edit and zeroes Mai4_DniV, Mai4_Boln, Mai4_DniVRL,
    // Mai4_BolnRL, Mai4_Help, MalkoDete and BrDniDete; with Obez_ch222 not 0 that is
    // all. Otherwise it deletes the row's first pregnancy-and-childbirth benefit
    // record of the month and sets Mai4_DniV from the children (a later child
    // overwriting an earlier one), at most the row's working days.
    void CalcMai4Days(DataSet &Row, int Year, int Month, const TDecaInfoColl &Children);
    // The child-raising days (BrDniDete) and the small-child benefit (MalkoDete, not
    // rounded) of an employee row from 2008. Puts the row in edit.
    void CalcMalkoDeteDays(DataSet &Row, int Year, int Month, const TDecaInfoColl &Children);
    // Clears the payroll-row columns of the benefit kinds that write their own
    // columns (pregnancy and childbirth, art. 54) and have no record in the row's
    // month: their days (from 2008 not the maternity days, which CalcMai4Days
    // computes), sum and employer's sum and the columns their arguments mirror to;
    // the employer's days stay.
    void ClearAbsentObez(DataSet &Row);
    // The daily amount of the employer-paid sick days, rounded to cents.
    Currency AvgDailyWage(const DataSet &Row) override;
    // The employer-paid sick days of the row's month from the person's certificates
    // (dolmBolnList2): Days[0..2] the first, second and third employer day, FundDays
    // the other working days on sick leave. Without month data nothing is counted.
    void CountEmployerSickDays(const DataSet &Row, std::array<int, 3> &Days, int &FundDays);
    // The working days from Earlier to Later, both included, on the stored day bits
    // of each month (a month without data has none); 0 when Later is before Earlier.
    // In debug mode the count is shown.
    int RabDniBetween(const QDate &Earlier, const QDate &Later);
    bool IsReducedSickPayPeriod(const QDate &Date) override;
    // The unpaid-leave days (BrDniNepl + BrDniNeplSluz) of the EGN in the year's rows
    // from January up to the month, other than the row ID, without a BegDate; 0 in
    // January.
    qint16 NeplDaysThisYear(int Year, int Month, int ID, const QString &EGN);

    // ---- Supplements under the Labour Code (dolmDKT) ----
    // Computes and posts the person's supplement lines of the row's month; returns
    // their total. Found is false when the person has no lines (the result is then
    // 0), else as CalcDoplKT leaves it.
    double LoadDoplKT(const DataSet &Row, bool &Found);
    // Computes the sums of the five lines of the current dolmDKT record of Lines
    // (left in edit) and returns their total. A line with negative hours is skipped;
    // every other line sets Found and adds its sum; with a positive percentage its
    // sum becomes hours x (percentage / 100 x the row's hourly wage, rounded to
    // cents). The hourly wage is Vuznagr / the month's working days / 8, 0 in a
    // month without working days. Found is never reset here.
    double CalcDoplKT(const DataSet &Row, DataSet &Lines, bool &Found);
    // CalcDoplKT without Found.
    double CalcDoplKTRow(const DataSet &Row, DataSet &Lines);

    // ---- Amounts of a row for the benefits ----
    // An owner's row (Vid 1): OsnZap with its sick and maternity pay (Boln, BolnRL,
    // Mai4_Boln, Mai4_BolnRL); any other row: OblDohod with that pay and the fund's
    // and the employer's sums of its benefit records of the month of the sick-leave
    // group, labour accident and occupational disease. At four decimals.
    Currency ObezBaseOfRow(const DataSet &Row) override;
    // An owner's row: OsnZap; any other row: ChistaSuma less its sick, maternity and
    // other benefit pay and SocRazhodi, plus Udr_S_DOD and Avans. At four decimals.
    Currency NetForPayment(const DataSet &Row) override;

    // ---- Health contribution of unpaid leave ----
    // The minimum insurable income of the self-insured, halved after 2004.
    double ZovNeplBase(int Year, const TMesecInfo &Info);
    // The employer's health contribution (kind 9) on ZovNeplBase, rounded to cents;
    // 0 when the month has no working days.
    double ZovNeplSluz(int Year, int Month, const TMesecInfo &Info);

    // ---- Civil contracts and the file card ----
    // The performer's insurable income of the month from his other contracts: the
    // month rows of every other contract (another Godina or Nomer than the given one)
    // running in the month, each row found by its contract's year and number.
    double GDOtherOsigDohod(int IzpID, int Nomer, int Godina, const QDate &Month);
    // Copies the row's town, address, region and post code into the person's
    // dolmDosie row (appended when missing) and posts it.
    void UpdateDosieAddress(const DataSet &Row);

    // ---- Birth date ----
    // The birth date of a row's person: LN4_DataRazdane for a foreigner (LN4_IsLN4),
    // else the date encoded in the EGN (EgnBirthDate, which raises "Невалидно ЕГН: "
    // and the EGN for a number that encodes none).
    QDate GetBirthDate(const DataSet &Row);

    // ---- Insured service ----
    // The service of Start.EGN from Start's values at Start.BegDate, counting the
    // BrDniStaz of the person's stored payroll rows from the month of BegDate up to
    // the month of ToDate, both included (21 days a month, 12 months a year); Dni is
    // rounded to one decimal. With an empty BegDate only Godini, Meseci and Dni of
    // Result are set, to 0.
    void CalcStaz(const TStaz &Start, TStaz &Result, const QDate &ToDate);
    // Puts the row in edit and sets its current service (Klas_CurGodini,
    // Klas_CurMeseci, Klas_CurDni) from its service at Klas_BegDate up to its month.
    // The row itself counts with its stored BrDniStaz.
    void UpdateKlasCurrent(DataSet &Row);

    // ---- Paid leave ----
    // The pay of the row's paid-leave days (PlatOtp_Suma), in currency values: the
    // greater of the daily pay of the base month (the latest earlier month in which
    // the person has a row with at least 10 days worked, 1 under art. 114) scaled by
    // the ratio of the two months' working days, and the minimum wage's daily share by
    // the row's hours. Makes the row the current row and puts it in edit. Without a
    // base month PlatOtp_DniV becomes 0, PlatOtp_Suma stays, and with ShowErrors the
    // error box says so. Never raises: any other error is shown in the error box.
    void CalcPaidLeave(DataSet &Row, bool ShowErrors);

    // ---- Child rules before 2008 ----
    // Each puts the row in edit first; Silent is not used. With Obez_ch222 not 0 the
    // columns are only cleared.
    // The small-child leave days (BrDniDete) and benefit (MalkoDete, not rounded) from
    // the first child with small-child leave under the year's age limit, when the row
    // has no remaining maternity days (Mai4_OstDni 0): the month's working days less
    // the maternity days, or those before the day after the second birthday when that
    // day falls in the month, or less the other absences; at most the row's working
    // days.
    void CalcMalkoDeteOld(DataSet &Row, int Year, int Month, const TDecaInfoColl &Children, bool Silent);
    // The child allowances (Detski): DetskiAmount for every child under 18 at the
    // month's first day, when the person receives them with the pay (ImaDetski).
    void CalcDetskiOld(DataSet &Row, int Year, int Month, const TDecaInfoColl &Children, bool Silent);
    // The maternity benefit records (pregnancy and childbirth) of the row: clears
    // Mai4_Help; deletes the row's first continuing record when it no longer matches
    // its child's leave; continues the records of the previous month that go on into
    // this one; and makes (or finds) this month's record of every child whose leave
    // starts in the month. Each record is saved, which copies its values into the row.
    void CalcMai4HelpOld(DataSet &Row, int Year, int Month, const TDecaInfoColl &Children, bool Silent);
    // The child allowance per child of the month: 15.00 from April 2002, 8.58 before.
    static Currency DetskiAmount(int Year, int Month);

    // ---- Family members ----
    // Copies the uninsured family members (dolmDeca rows with Rez4 1) of FromMonth
    // into ToMonth through Table (the open dolmDeca table), after deleting those of
    // ToMonth; only those of the person SlujEGN unless it is empty. Raises
    // EAssertionFailed "unassigned dataset" without Table, "dataset not open" for a
    // closed one.
    void CopyMonthChildren(DataSet *Table, const QString &SlujEGN, const QDate &FromMonth, const QDate &ToMonth);

    // ---- Month data of several months ----
    // Open the month-data prompts (working days and minimum wage) for the months from
    // the month of Date to Count - 1 months later; with Count 0 nothing is shown.
    // The prompts' answer is not read: both always return true. The two are one
    // operation under the names its callers use.
    bool EditMonthsWorkDays(quint16 Count, const QDate &Date);
    bool EditMonthsMRZ(quint16 Count, const QDate &Date);

    // ---- Recalculation ----
    // Recalculates every payroll row of the month of Month (Count 0), or of the months
    // from it to Count months later, in the order of month, number and owner flag,
    // behind the progress window "Преизчисляване...". Before each row the month
    // record is read; each row still in edit after RecalcRow is posted. An exception
    // from a row ends the run (the window closes) and reaches the caller.
    //
    // The lookups every row makes are read once for the run (TRecalcLookups), so a
    // change made between two runs is seen by the next one.
    //
    // The run is one transaction, and each row (its computation and its post) a
    // savepoint inside it: a row that fails leaves nothing of its own changes, the
    // rows done before it are committed before the exception goes on, and a run that
    // never ends (the process killed) leaves the months as they were.
    void RecalcMonths(qint16 Count, const QDate &Month);
    // The recalculation of one payroll row (the dataset's current record) of the
    // month: the child-related days and records first (CalcMai4HelpOld,
    // CalcMalkoDeteOld and CalcDetskiOld up to 2007, CalcMai4Days and
    // CalcMalkoDeteDays from 2008), the row posted when it is in edit or insert,
    // then CalcVedomRow with Silent. The row is left in edit for the caller to post.
    // The controls stay disabled and the hourglass shown for the call. Raises what
    // CalcVedomRow raises.
    virtual void RecalcRow(DataSet &Row, int Year, int Month, bool Silent);

    // ---- Computation of a payroll row ----
    // Computes the row (the dataset's current record, in any state) from its days
    // and wage to its net pay, writing every result into the row, which it makes the
    // current row and leaves in edit (or insert); nothing is posted. An owner's row
    // (Vid 1) is left as it is. With Silent true the notices of the computation are
    // not shown; their corrections are still made. Raises EQdException when the
    // row's days exceed its working days, EgnBirthDate's error for an EGN that
    // encodes no date, and lets database errors and the statutory data's errors
    // pass. The row's controls are disabled for the call.
    void CalcVedomRow(DataSet &Row, bool Silent);

    // ---- Civil-contract months and owner rows ----
    // The monthly parts of the civil contract (the dataset's current dolmGD row): for
    // each part of the contract's year (dolmGDMesec with DogID = Nomer, by month) the
    // insurable income, the performer's contributions, the advance tax and the amount
    // received; the contract gets Godina_mesec (its Data), Godina and the totals of its
    // parts. The rates are those of the contract's first month. Each part is posted,
    // all of them within the transaction running on the folder's connection or one of
    // their own; the contract row is put in edit (unless it is being inserted) and left
    // for the caller to post. Contributions and the advance tax are rounded to cents,
    // the other amounts kept at four decimals. An invalid EGN of a performer who is no
    // foreigner, and a performer that does not exist, raise "Невалидно ЕГН: " before
    // any part is changed.
    void CalcGDMonths(DataSet &Contract);
    // The performer's birth date: DataRazdane for a foreigner (IsLn4), else the date
    // encoded in the EGN (EgnBirthDate, which raises "Невалидно ЕГН: " and the EGN).
    static QDate GetIzpulnitelBirthDate(const TIzpulnitel &Performer);

    // Owner rows (Vid 1). Each takes the caller's dataset positioned on the row, puts
    // it in edit and leaves it for the caller to post, unless Post says otherwise.
    // The contributions, the taxable amount (OblZaDOD) and the tax (DOD, with nov) of
    // the owner row, after its basic amount (CalcSobstOsnZap without posting).
    void CalcSobstvenikRow(DataSet &Row);
    // The basic amount (OsnZap, capped by the maximum insurable income less
    // DrugiOsigDohod), the days worked (OtrDni) and the gross (Vsitschko, uncapped).
    // A month without working days is asked for once through the month-data prompts
    // after the notice "Не са посочени работните дни за този месец"; while they are
    // still missing nothing changes. A nested call (InSobstOsnZap()) does nothing.
    void CalcSobstOsnZap(DataSet &Row, bool Post);
    // The sick and maternity pay, then from the owner's children the maternity days,
    // the birth help, the child-raising days with the small-child benefit, and the
    // basic amount (CalcSobstOsnZap with Post).
    void CalcSobstMai4(DataSet &Row, bool Post);
    // UpdateSobstBoln, then UpdateSobstMai4Boln.
    void UpdateSobstBolnAll(DataSet &Row, bool Recalc);
    // The sick pay of the row's BolnDni (Boln by the fund, BolnRL at the owner's cost,
    // Dni_BolnRL the own-cost days). With Recalc last month's daily amount is tried
    // first and, when it gives anything, SobBoln_UseLast is set; otherwise the pay is
    // evaluated anew. Without Recalc SobBoln_UseLast decides.
    void UpdateSobstBoln(DataSet &Row, bool Recalc);
    // The same for the maternity days (Mai4_DniV, Mai4_Boln, Mai4_BolnRL,
    // SobRBoln_UseLast).
    void UpdateSobstMai4Boln(DataSet &Row, bool Recalc);
    // The small-child benefit (MalkoDete) of the row's BrDniDete: the year's benefit
    // per working day of the month, to cents; 0 without working days.
    void CalcSobstMalkoDete(DataSet &Row);

    // ---- Obligations of a month ----
    // Rebuilds the month's obligations (dolmSobst), all or nothing: every line of the
    // month is deleted, benefit lines included, whatever the scope; then one line per
    // paragraph, fund or tax is written from the payroll rows, the civil-contract
    // parts and, on request, the benefits paid (numbered again from 1), and Totals is
    // filled. With the payroll rows the build also works out the deduction of last
    // year's equalisation refund (line "ДОД год.изр.приспадане"); only a build over
    // every employee row of the month (rows exactly the others, every department,
    // person and number) records it in dolmIzrPrisp. The delete, the lines and the
    // recorded deduction are one transaction (a savepoint inside a running one); an
    // error, such as an invalid EGN of a row's person, rolls all of it back and
    // reaches the caller. The scope's capDate is not used.
    void CalcSobst(int Year, int Month, const TSobstScope &Scope, TSobstTotals &Totals);
    // The same build; the rules of months before December 2009 are switched on by
    // the month.
    void CalcSobst2009(int Year, int Month, const TSobstScope &Scope, TSobstTotals &Totals);
    // Sum := cents(Sum) + cents(Addend), both rounded half away from zero.
    static void AddRoundedScaled(Currency &Sum, Currency Addend);
    // The same on extended values (the sums of the benefit lines).
    static void AddRoundedExt(long double &Sum, long double Value);

    // The report texts of FixedTexts.h.
    QString FormatSuma(Currency Amount) override;
    QString FormatSuma2(Currency Amount) override;
    QString NewTempFileName() override;
    QString ReportFooter() override;

private:
    friend class TRecalcLookups;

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
    // Starts the run of Lookups unless one is in progress (false then); ends it.
    bool beginLookupRun(TRecalcLookups *Lookups);
    void endLookupRun(TRecalcLookups *Lookups);
    // The stored month record (GetMesecInfo without its defaults and cache);
    // nullopt when the month has no row.
    std::optional<TMesecInfo> readMesecInfo(int Year, int Month);
    // The category row of GetCatInfo; nullopt when there is none.
    std::optional<TCatInfo> readCatInfo(int ID);
    // The child of the current dolmDeca row.
    static void ReadChild(const DataSet &Rows, TDecaInfoCollItem &Child);

    // ---- Steps that work on benefit records (TDolmOperatorBenefitRecords.cpp) ----
    // The fund's and the employer's sums of the row's benefit records of the month
    // of the internal kinds 10, 12 and 13 (sick-leave group, labour accident,
    // occupational disease).
    Currency sickGroupRecordSums(const DataSet &Row);
    // Deletes the first pregnancy-and-childbirth record (internal kind 2) of the row
    // in the month, clearing its payroll columns.
    void deleteFirstMaternityRecord(DataSet &Row, int Year, int Month);

    FolderDb m_db;
    TFirmCaptionsSource m_captions;
    TMesecCache m_mesecCache;
    // The lookups of the run in progress; nullptr outside a run.
    TRecalcLookups *m_run = nullptr;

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

// The payroll engine behind the engine interface (the one the data module holds for
// its open folder); EAssertionFailed when the interface is another engine.
TDolmOperator &DolmOperatorOf(IDolmOperator &Engine);
