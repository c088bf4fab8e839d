#pragma once

#include "CertificateSheet.h"

class TMvkPrintPrw;
struct TUP3Service;

// The UP-3 certificate of service as a sheet: the employer, the person (name, EGN,
// position, hours per day, period, the service in years, months and days), a row
// per month with labour-contract rows (year, month, days worked, days of insured
// service) and their totals.
TCertificateSheet UP3Sheet(const TUP3Service &Service, const QStringList &Employer, const QString &PersonName);

// Shows the certificate in the preview ("УП-3").
void PrintUP3(TMvkPrintPrw &Preview, const TUP3Service &Service, const QStringList &Employer,
              const QString &PersonName);
