#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "Currency.h"
#include "FolderDb.h"

class TDolmOperator;

// One self-insured owner's line of the payroll sheet: the owner's row and the
// contribution cells computed for that owner alone.
struct TSobstVedomRow
{
    QString Iniciali;
    QString Familia;
    QString EGN;
    Currency OsnZap;
    // The values of SobstColumns(), in their order.
    QList<QVariant> Values;
    bool Nov = false;
    Currency OblZaDOD;
    Currency DOD;
    // The cells of SobstCells(), in their order.
    QList<Currency> Cells;
};

// Reads the month's owner rows (Vid 1) in the table's key order, those flagged
// Chlen114; for each it rebuilds the month's obligations of that owner alone
// (payroll rows of owners, every department, the owner's EGN) and takes each cell's
// Suma from the last line of the month (in table order) with one of its codes, 0
// without one. After it the obligations table holds the last owner's lines. An error
// of a build reaches the caller.
QList<TSobstVedomRow> ReadSobstVedomost(const FolderDb &Db, TDolmOperator &Engine, int Godina, int Mesec);

// The cells of SobstCells() from the month's obligation lines as they stand: each the
// Suma of the last line (in table order) with one of its codes, 0 without one.
QList<Currency> ReadSobstCells(const FolderDb &Db, int Godina, int Mesec);
