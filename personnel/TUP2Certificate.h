#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "Currency.h"
#include "FolderDb.h"

class TDolmOperator;

// One month of a UP-2 certificate (a row of dolmUP2det): the insurable income and
// the insured service of the month.
struct TUP2Row {
    QDate BegPeriod; // the month's first day
    QDate EndPeriod; // the month's last day
    int gg = 0;
    int mm = 0;
    int dd = 0;
    Currency dohod;
    auto operator<=>(const TUP2Row &) const = default;
};

// A UP-2 certificate of insurable income: the header of dolmUP2 and its months in
// dolmUP2det, kept in memory until Save.
class TUP2Certificate
{
public:
    int ID = 0; // 0 until stored
    QString EGN;
    QDate BegPeriod;
    QDate EndPeriod;
    int Chasa = 8;
    int gg = 0;
    int mm = 0;
    int dd = 0;
    QString dlujnost;
    Currency dohod;
    QString notes; // stored as UTF-8 in the BLOB
    QList<TUP2Row> Rows;

    // A new certificate of the person for the whole months from the month of Beg to
    // the month of End: a row per month with the insurable income (OblDohod) summed
    // over the person's employee rows of the month (Vid other than 1) and the month's
    // service as TDolmOperator::CalcStaz counts it; a month without a row gets a row
    // of zeros. The header takes the total income, the service of the whole period
    // and the position and hours per day of the person's latest row. Raises
    // EQdException for an invalid EGN or a period that ends before it begins.
    static TUP2Certificate Fill(const FolderDb &Db, TDolmOperator &Engine, const QString &EGN, const QDate &Beg,
                                const QDate &End);
    // The stored certificate with its rows in month order; raises EQdException when
    // it does not exist.
    static TUP2Certificate Load(const FolderDb &Db, int ID);
    // The stored certificates, newest first: ID, EGN and period.
    static QList<TUP2Certificate> List(const FolderDb &Db);
    // Removes the certificate and its rows in one transaction.
    static void Remove(const FolderDb &Db, int ID);

    // Stores the header and its rows in one transaction (a new one gets its ID, a
    // stored one has its rows replaced). Refused with EQdException, nothing stored,
    // when the rows do not sum to the header's income.
    void Save(const FolderDb &Db);

    // The sum of the rows' incomes.
    Currency RowsTotal() const;
};

// A person of the employee rows (Vid other than 1): the EGN and the name of the
// person's latest row.
struct TUP2Person {
    QString EGN;
    QString Ime;
};

// The persons of the employee rows (of the year's rows when Godina is given), by name.
QList<TUP2Person> UP2Persons(const FolderDb &Db, int Godina = 0);
// The name of the person's latest employee row; empty when none.
QString UP2PersonName(const FolderDb &Db, const QString &EGN);
