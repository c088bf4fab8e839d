#pragma once

#include "CertificateSheet.h"

class TMvkPrintPrw;
class TUP2Certificate;
struct TFirmCaptions;
struct TFirmaInfo;

// The employer's block of the certificates: name, EIK/BULSTAT and address.
QStringList CertificateEmployer(const TFirmCaptions &Firm, const TFirmaInfo &Info);

// The UP-2 certificate of insurable income as a sheet: the employer, the person
// (name, EGN, position, hours per day, period), a row per month (year, month,
// income, years, months and days of service), the header's totals and the notes.
TCertificateSheet UP2Sheet(const TUP2Certificate &Certificate, const QStringList &Employer, const QString &PersonName);

// Shows the certificate in the preview ("УП-2").
void PrintUP2(TMvkPrintPrw &Preview, const TUP2Certificate &Certificate, const QStringList &Employer,
              const QString &PersonName);
