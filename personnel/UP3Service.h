#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "FolderDb.h"

class TDolmOperator;

// One month of labour-contract service for a UP-3 certificate.
struct TUP3Month {
    QDate Month;       // the month's first day
    int OtrDni = 0;    // days worked, summed over the month's employee rows
    double BrDniStaz = 0; // days of insured service, summed
    bool operator==(const TUP3Month &) const = default;
};

// The service of a person over a period, derived from the payroll; nothing stored.
struct TUP3Service {
    QString EGN;
    QDate BegPeriod;   // the first month's first day
    QDate EndPeriod;   // the last month's last day
    QString dlujnost;  // of the latest row
    int Chasa = 8;     // hours per day of the latest row
    QList<TUP3Month> Months; // the months with employee rows, in order
    int OtrDni = 0;
    double BrDniStaz = 0;
    int gg = 0;        // the service as TDolmOperator::CalcStaz counts it
    int mm = 0;
    int dd = 0;
};

// Derives the person's service over the whole months from the month of Beg to the
// month of End from the employee rows (Vid other than 1). Raises EQdException for
// an invalid EGN, a period that ends before it begins, and a period without rows
// of the person ("Няма данни за лицето за периода.").
TUP3Service DeriveUP3(const FolderDb &Db, TDolmOperator &Engine, const QString &EGN, const QDate &Beg,
                      const QDate &End);
