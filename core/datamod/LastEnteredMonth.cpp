#include "LastEnteredMonth.h"

#include "FolderDb.h"

QDate LastEnteredMonth(const FolderDb &db, TPeriodSource source)
{
    // The payroll table's version row (nomer 0, day 0 of the date scale) and firm row
    // (nomer -1) are no months entered.
    const QVariant value =
        source == TPeriodSource::CivilContracts
            ? db.scalar(QStringLiteral("select max(godina_Mesec) mmx from dolmGDMesec"))
            : db.scalar(QStringLiteral("select max(godina_Mesec) mmx from dolmVedom where nomer > ?"), {0});
    if (value.isNull() || !value.isValid())
        return QDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}
