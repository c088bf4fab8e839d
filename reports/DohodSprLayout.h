#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "DohodSprReader.h"

// What the certificate names besides the rows: the firm, the variant (true: the
// insurable income, false: the gross remuneration with the addressee's line) and the
// period of whole months.
struct TDohodSprHeading
{
    QString FirmName;
    QString FirmTown;
    QString Adres;
    QString Bulstat;
    QString NDR;
    bool Variant = false;
    QString Addressee;
    QDate FromMonth;
    QDate ToMonth;
};

// The certificate, 80 characters wide: the employer, the person (of the first row),
// a line per month of the period (a row's line, or zeros for a month without rows),
// the sums of the columns as they show and the signature line.
QStringList LayoutDohodSpr(const QList<TDohodSprRow> &Rows, const TDohodSprHeading &Heading);
