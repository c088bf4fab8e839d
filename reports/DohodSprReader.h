#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "Currency.h"
#include "FolderDb.h"

// A payroll row of the person as the certificate of insurance income reads it.
struct TDohodSprRow
{
    QDate Month;
    QString Ime;
    QString EGN;
    Currency OblDohod;
    Currency Vsitschko;
    Currency OblZaDOD;
    Currency Boln;
    Currency BolnRL;
    Currency Mai4Boln;
    Currency Mai4BolnRL;
    Currency MalkoDete;
    bool Boln2006 = false;
};

// The person's payroll rows (owners' rows included) from the first day of FromMonth
// to the last day of ToMonth's month, by month; every value bound.
QList<TDohodSprRow> ReadDohodSpr(const FolderDb &Db, const QString &EGN, const QDate &FromMonth,
                                 const QDate &ToMonth);
