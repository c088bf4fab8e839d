#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "PlatOtpSprReader.h"

// The used leave of a year, 106 characters wide: a line per person (the EGN, the
// name, the days of each month and of the year) and the column totals.
QStringList PlatOtpSprBody(const QList<TPlatOtpPerson> &Persons);
// Its title: "ИЗПОЛЗВАНИ НЕПЛАТЕНИ ОТПУСКИ" or "ИЗПОЛЗВАНИ ПЛАТЕНИ ОТПУСКИ".
QString PlatOtpSprTitle(bool Neplateni);
// Its page header: the firm, the title and the year, and the column heading.
QStringList PlatOtpSprHeader(const QString &FirmName, const QString &FirmTown, int Godina, bool Neplateni);

// The deductions of a month by kind, 43 characters wide: a line per kind and the
// total.
QStringList UdrujSprBody(const QList<TUdrujSum> &Sums);
// Its page header: the firm, the title and the month, and the column heading.
QStringList UdrujSprHeader(const QString &FirmName, const QString &FirmTown, int Godina, int Mesec);
