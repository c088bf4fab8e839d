#pragma once

#include <array>

#include <QList>
#include <QString>

#include "Currency.h"
#include "FolderDb.h"

// An employee's leave days of a year, month by month (index 0 is January).
struct TPlatOtpPerson
{
    QString EGN;
    QString Ime;
    std::array<int, 12> Days{};
};

// The employees (rows with Vid other than 1) of the year in EGN order with their
// days of paid leave (PlatOtp_DniV) or of unpaid leave (BrDniNeplBezZov, BrDniNepl,
// BrDniNeplSluz, Nepl_Ch167a and BrDniNeplBezStaj added up); the rows of a month
// are added together, and the name is the largest of the first month. Every value
// bound.
QList<TPlatOtpPerson> ReadPlatOtpSpr(const FolderDb &Db, int Godina, bool Neplateni);

// A deduction kind with the month's sum of its records.
struct TUdrujSum
{
    QString TextSuma;
    Currency Suma;
};

// The month's records marked as deductions (their own Udrujka set), added up per
// kind in kind ID order, each named by the kind's TextSuma.
QList<TUdrujSum> ReadUdrujSpr(const FolderDb &Db, int Godina, int Mesec);
