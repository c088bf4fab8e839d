#pragma once

#include <QDate>
#include <QtGlobal>

#include "Currency.h"
#include "DayBits.h"

// The record of one month, read from its dolmExt row (TDolmOperator::GetMesecInfo).
struct TMesecInfo
{
    qint32 ObBrDni = 0;
    // The working days of the month: the days set in RabDniBits. 0 means the working
    // days are not given.
    qint32 BrDni = 0;
    // The minimum wage of the month.
    Currency MRZ;
    // The seniority mode, 1 to 3 (a stored 0 reads as 2).
    qint32 VidKlas = 2;
    // The working days as day bits (bit D - 1 = day D).
    TDayBits RabDniBits = 0;
    // The pay date of the month; the empty date when not given.
    QDate IzplatNa;

    bool operator==(const TMesecInfo &) const = default;
};
