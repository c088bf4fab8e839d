/*
 * One delete in a transaction removes the benefit records that point at a vanished payroll row;
 * VedomID 0 and null count as unbound and stay.
 */
#include "CheckDataCorrectness.h"

#include "FolderDb.h"
#include "Transaction.h"

void DeleteOrphanObez(const FolderDb &db)
{
    RunInTransaction(db, [&db] {
        db.exec(QStringLiteral("delete from dolmObez where VedomID is not null and VedomID <> ? and not exists "
                               "(select 1 from dolmVedom where dolmVedom.ID = dolmObez.VedomID)"),
                {0});
    });
}

void CheckDataCorrectness(const FolderDb &db)
{
    DeleteOrphanObez(db);
}
