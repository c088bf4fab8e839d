#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// Insured service of a person: 21 days make a month and 12 months a year.
struct TStaz
{
    QDate BegDate;      // start of the count; the empty date: no count
    quint16 Godini = 0; // completed years
    quint16 Meseci = 0; // completed months (0 to 11)
    double Dni = 0;     // days (below 21), one decimal
    QString EGN;        // the person whose rows are counted
};
