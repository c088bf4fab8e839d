/*
 * Takes the highest number of the month's group and adds 1.
 */
#include "NextNomer.h"

#include <QVariant>

#include "FolderDb.h"
#include "MonthKey.h"

int NextNomer(const FolderDb &Db, int Year, int Month, bool IsSobst)
{
    // Null is tested by name because in SQL a null never equals 0.
    const QString sql =
        QStringLiteral("select max(\"Nomer\") from \"dolmVedom\" where \"Godina_mesec\"=? and ")
        + (IsSobst ? QStringLiteral("(\"IsSobst\"=1)")
                   : QStringLiteral("((\"IsSobst\"=0) or (\"IsSobst\" is null))"));
    // Without rows max() is null, which gives 1; numbers 1, 2 and 5 give 6, so gaps are not
    // filled.
    const QVariant top = Db.scalar(sql, {MonthKey(Year, Month)});
    return top.isNull() ? 1 : top.toInt() + 1;
}
