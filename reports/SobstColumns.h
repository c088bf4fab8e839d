#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "TVedomColumn.h"

// The benefit columns of the self-insured part of the payroll sheet, in their order:
// all summed, of the default width (the part sets the width of a shown column), right
// aligned.
const QList<TVedomColumn> &SobstColumns();

// A contribution cell of the self-insured part: its caption, its width and the
// paragraph codes of the obligation lines it shows.
struct TSobstCell
{
    QString Caption;
    int Width = 0;
    QStringList Codes;
};

// "СО", "ДЗПО", "ЗОВ" and "ЗОВ болн.", in this order.
const QList<TSobstCell> &SobstCells();
