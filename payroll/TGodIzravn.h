#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "Currency.h"
#include "FolderDb.h"

class IPrintPreview;
class TDolmOperator;

// One month of the shown person in the equalisation grid: its taxable income and
// tax at four decimals as read or typed, in cents once the totals have been taken
// (the grid shows them with FormatSuma2). The year cell carries " (*)" when the
// month is overridden by hand (dolmIzr).
struct TIzravnMonth {
    int Year = 0;
    int Month = 0;
    QString YearCell;
    Currency OblDohod;
    Currency DOD;
};

// The four totals of the shown person, in cents.
struct TIzravnTotals {
    Currency GodOblDohod; // the year's taxable income less the children's relief
    Currency VnesenDOD;   // the tax withheld
    Currency DuljDOD;     // the tax due
    Currency Izrav;       // withheld less due
};

// A person of the equalisation list.
struct TIzravnPerson {
    QString Name;
    QString EGN;
};

// The annual tax equalisation of the employees of one payroll month (the
// application month), without widgets, on the folder's database and engine given;
// the statement is shown in the preview given. The engine and the preview outlive
// the object.
//
// The list holds each EGN of the month's non-owner rows once (under the name of its
// first row in name order), leaving out management-contract categories. A month's
// cells add up all of the person's non-owner rows of the month (OblZaDOD +
// DrugiOblDohod; DODprediIzr, or DOD when null, + DrugiDOD), or hold the person's
// override. The person's own row of the application month, the one with the lowest
// number, carries ImaIzravn and receives Izravn.
//
// The overrides, the period, ImaIzravn and the children are stored at once, each on
// its own; Apply ("Запис") is one transaction.
class TGodIzravn
{
public:
    TGodIzravn(const FolderDb &Db, TDolmOperator &Engine, IPrintPreview &Preview, const QDate &AppMonth);

    // The equalisation year of an application month: its year, less one from
    // January to June.
    static int EqualisationYear(const QDate &AppMonth);
    // "Годишно изравняване " and the year.
    QString Caption() const;

    int Year() const { return m_year; }
    const QDate &AppMonth() const { return m_app; }

    // ---- The period ----
    // Reads the year's period row; without one (or before 2000) January to December.
    void ReadPeriod();
    const QDate &OtMesec() const { return m_ot; }
    const QDate &DoMesec() const { return m_do; }
    // A month as the period boxes show it: "3.2011".
    static QString MonthText(const QDate &Month);
    // Moves the first (First true) or the last month by Delta months, stores the
    // period row and reloads the shown person. A move that would put the first month
    // after the last is ignored (false).
    bool MovePeriod(bool First, int Delta);

    // ---- The employees ----
    void LoadEmployees();
    const QList<TIzravnPerson> &Employees() const { return m_people; }

    // ---- The shown person ----
    // Loads a person of the list: the months of the period with the overrides, the
    // children, the disability flag and "Без изравняване", then the totals.
    void LoadPerson(int Index);
    int Current() const { return m_current; }
    QList<TIzravnMonth> &Months() { return m_months; }
    const QList<TIzravnMonth> &Months() const { return m_months; }
    bool Disabled() const { return m_disabled; }
    bool BezIzrav() const { return m_bezIzrav; }
    QString BrDeca() const { return m_brDeca; }
    QString OblDeca() const { return m_oblDeca; }
    void SetOblDeca(const QString &Text) { m_oblDeca = Text; }
    // The number of children typed: the relief becomes ChildTaxRelief of it (0 for
    // text that is no number).
    void SetBrDeca(const QString &Text);

    // The text typed into an amount cell read as a number (0 for text that is none),
    // at four decimals.
    static Currency CellAmount(const QString &Text);
    // Takes the two amount cells of a grid row as typed.
    void SetMonthCells(int Row, const QString &OblDohod, const QString &DOD);
    // Rounds every month's amounts to cents (as the grid writes them back, "0.00") and
    // returns the totals, summed in fixed point.
    TIzravnTotals Totals();
    const TIzravnTotals &LastTotals() const { return m_totals; }

    // Stores the override of a grid row from its two amounts and marks its year cell.
    void StoreOverride(int Row);
    // Deletes the person's overrides within the period and reloads.
    void RemoveOverrides();
    // Stores the number of children and the relief in the person's non-owner rows
    // of the period.
    void StoreChildren();
    // "Без изравняване": stores ImaIzravn (the opposite) in the person's own row.
    void SetBezIzrav(bool Value);

    // ---- Applying ----
    // "Запис": when a month whose rows it would change is locked, the warning for
    // the first such month and false, nothing written. Otherwise, in one
    // transaction: clears Izravn of the equalisation year's application months within
    // six months of the application month, sets each person's Izravn (0 when
    // excluded) and recomputes the row silently, and records the tax still to
    // deduct; after the commit its message. True when applied.
    bool Apply();

    // The statement of the shown person: 40-column lines.
    QStringList StatementLines() const;
    // The statement written (CP1251, CR LF) into a new private temporary file and
    // shown in the preview.
    void PrintStatement() const;

private:
    // The person's own row of the application month (lowest number among the rows
    // the list took); 0 when none.
    int ownRowId(const QString &EGN) const;
    void fillMonths(const QString &EGN);
    QDate clearFrom() const;
    QDate clearTo() const;
    QString period(const char *column) const;
    TDolmOperator &op() const;

    FolderDb m_db;
    TDolmOperator &m_engine;
    IPrintPreview &m_preview;
    QDate m_app;
    int m_year = 0;
    QDate m_ot, m_do;
    QList<TIzravnPerson> m_people;
    int m_current = -1;
    QList<TIzravnMonth> m_months;
    bool m_disabled = false;
    bool m_bezIzrav = false;
    QString m_brDeca, m_oblDeca;
    TIzravnTotals m_totals;
};
