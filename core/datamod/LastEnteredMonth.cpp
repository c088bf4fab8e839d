#include "LastEnteredMonth.h"

#include "FolderDb.h"

QDate LastEnteredMonth(const FolderDb &db, TPeriodSource source)
{
    const QString sql = source == TPeriodSource::CivilContracts
                            ? QStringLiteral("select max(godina_Mesec) mmx from dolmGDMesec")
                            : QStringLiteral("select max(godina_Mesec) mmx from dolmVedom");
    const QVariant value = db.scalar(sql);
    if (value.isNull() || !value.isValid())
        return QDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}
