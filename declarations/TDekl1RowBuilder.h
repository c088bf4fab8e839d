#pragma once

#include <QDate>
#include <QString>

#include "Currency.h"
#include "TCatInfo.h"
#include "TDayList.h"
#include "TDekl1ContractBuilder.h"
#include "TDekl1Store.h"
#include "TDobrVnoski.h"
#include "TObezTotals.h"

// The days and sums of one benefit group of a payroll row's person in the month:
// days and sums paid by the fund (BrDni, Suma) and by the employer (BrDniRL, SumaRL).
using TDekl1Benefits = TObezTotalsGroup;

// What a declaration-1 record of a payroll row is made of: the columns of the row
// (named as in dolmVedom) and what the reader derived from the row, the category,
// the person and the benefit records.
struct TDekl1PayrollRow {
    int ID = 0;
    QString Ime;
    QString EGN;
    int Vid = 0; // the category; 1 for an owner
    int Otdel = 0;
    QString Familia;
    QString Iniciali;
    int PostCode = 0;
    QString Oblast;
    QString Naseleno;
    QString Adres;
    bool LN4_IsLN4 = false;
    QDate LN4_DataRazdane;
    bool LN4_Pol = false;
    QDate BegDate;
    QDate EndDate;
    bool Chlen114 = false;
    Currency OsnZap;
    int CustOsnZap = 0;
    int Pod_Vid = 0;
    bool Nov = false;
    Currency OblDohod;
    int OtrDni = 0;
    int PlatOtp_DniV = 0;
    int DniObez_ch222 = 0;
    Currency Obez_ch222;
    int BrDniNeplBezZov = 0;
    int BrDniNeplBezStaj = 0;
    int BolnDni = 0;
    int BolnDniRL = 0;
    int Mai4_DniV = 0;
    int Mai4_DniVRL = 0;
    int Dni_Ba6t = 0;
    int BrDniDete = 0;
    int Nepl_Ch167a = 0;
    int BrDniNepl = 0;
    int BrDniNeplSluz = 0;
    Currency SocRazhodi;
    Currency Boln;
    Currency BolnRL;
    Currency Mai4_Boln;
    Currency Mai4_BolnRL;
    Currency MalkoDete;
    bool WorkingMaika = false;
    Currency DrugiOsigDohod;
    QString Osi_renIkonD;
    int Osi_renKvaGr = 0;
    bool Falit_VnasqLi = false;
    int Chasa = 0;
    Currency Vsitschko;
    Currency Neto;
    Currency Avans;
    Currency Izravn;
    Currency DOD;
    Currency OblZaDOD;
    TDobrVnoski Dobr{};

    // Derived.
    TCatInfo Cat;
    bool Old = false;      // born before 1 January 1960
    int PersonDays = 0;    // the person's working days in the month
    int DailyHours = 0;    // the hours of the person's working day
    int InsuredKind = 0;   // the insured-kind code (F12)
    TDayList Starts;       // the days insurance began in the month
    TDayList Ends;         // the days it ended
    TDekl1Benefits B10;    // sick-leave-like benefits
    TDekl1Benefits B12;    // labour accident
    TDekl1Benefits B13;    // occupational disease
    int ActivityRow = 0;   // the row's activity row of the year
    QString OtdelBulstat;  // the department's BULSTAT (with an own insurance fund)
    QString OtdelNKID;     // the department's activity code (with an own insurance fund)
};

// The declaration-1 record of each payroll row of a month, without SQL.
class TDekl1RowBuilder
{
public:
    // The month needs its rates, its working days, the firm's BULSTAT, whether the
    // firm has an own insurance fund and the statutory figures of the year.
    explicit TDekl1RowBuilder(const TDekl1Month &Month);

    // The record of the row, every float rounded (F37, F38 to 3 decimals, the others
    // to cents); Vid is left to the store.
    TDiskRecord Record(const TDekl1PayrollRow &Row) const;

    // Hands the row's record to the store; an owner who owes only income tax (Nov)
    // and has no income gets the tax-only record instead.
    void Store(const TDekl1PayrollRow &Row, const TDekl1Sink &Sink) const;

private:
    // The rate of the code as a record holds it, rounded to the decimals.
    double percent(TRateCode Code, int Decimals = 2) const;

    const TDekl1Month &m_month;
};
