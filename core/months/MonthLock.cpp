/*
 * Reads and writes a month's lock flag with bound parameters, MonthKey turning the date into the
 * row's key. The overloads without a database forward to those that take a FolderDb.
 */
#include "MonthLock.h"

#include "FolderDb.h"
#include "MonthKey.h"
#include "TDataMod.h"
#include "Transaction.h"

bool IsMonthLocked(const FolderDb &db, const QDate &month)
{
    const QVariant locked =
        db.scalar(QStringLiteral("select Locked from dolmLock where Godina_mesec=?"), {MonthKey(month)});
    // A null covers both a missing row and an empty flag, so it is tested before the conversion.
    return !locked.isNull() && locked.toBool();
}

bool IsMonthLocked(const QDate &month)
{
    return IsMonthLocked(DataMod().Db(), month);
}

void SetMonthLock(const FolderDb &db, bool locked, const QDate &month)
{
    const QVariant key = MonthKey(month);
    // The count decides between update and insert, so it shares one transaction with the write.
    RunInTransaction(db, [&] {
        const int rows =
            db.scalar(QStringLiteral("select count(*) cnt from dolmLock where Godina_mesec=?"), {key}).toInt();
        if (rows > 0)
            db.exec(QStringLiteral("update dolmLock set Godina=?,Mesec=?,Locked=? where Godina_mesec=?"),
                    {month.year(), month.month(), locked, key});
        else
            db.exec(QStringLiteral("insert into dolmLock(Godina_mesec,Godina,Mesec,Locked) values(?,?,?,?)"),
                    {key, month.year(), month.month(), locked});
    });
}

void SetMonthLock(bool locked, const QDate &month)
{
    SetMonthLock(DataMod().Db(), locked, month);
}
