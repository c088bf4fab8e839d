#pragma once

#include <QDate>
#include <QString>

class DataSet;

// The sick-leave certificates of a person (dolmBolnList2), kept per EGN apart from
// the months: a certificate's start and end, number, series, year and whether it
// continues an earlier one. The list is a dataset of the person's certificates.

// The certificate's number and series as typed in at most.
constexpr int BolnListNomerLength = 7;
constexpr int BolnListSeriaLength = 1;
// The certificate's year lies in this range.
constexpr int BolnListFirstYear = 2000;
constexpr int BolnListLastYear = 2100;

// Starts a new certificate of the EGN in the list (append): both dates Today, the
// year Today's, not a continuation.
void AppendBolnList(DataSet &List, const QString &EGN, const QDate &Today);
// The warning of the first check the list's current certificate fails with the year
// ListGodina, in order: start date, end date, number, series, year; empty when it
// passes. The end may lie before the start.
QString BolnListError(const DataSet &List, int ListGodina);
// Checks the list's current certificate (in edit or insert): on a failure shows its
// warning and leaves the certificate as it is; else writes the year as its text,
// posts the certificate and gives true.
bool PostBolnList(DataSet &List, int ListGodina);
