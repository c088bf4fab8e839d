/*
 * Counts the month's rows, so a missing row gives 0 and therefore false.
 */
#include "MonthRecordStored.h"

#include "FolderDb.h"
#include "MonthKey.h"

bool MonthRecordStored(const FolderDb &db, const QDate &month)
{
    return db.scalar(QStringLiteral("select count(*) from dolmExt where Godina_Mesec = ?"), {MonthKey(month)})
               .toInt()
           > 0;
}
