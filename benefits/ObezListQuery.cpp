/*
 * Fills a dataset with one person's benefits or deductions for a month, closing it before the SQL
 * is replaced.
 */
#include "ObezListQuery.h"

#include "DataSet.h"
#include "MonthKey.h"

void OpenObezList(DataSet &List, const QDate &Month, const QString &EGN, int VedomID, bool Udrujka)
{
    List.close();
    // Both variants are fixed text, so joining them into the statement adds no outside value.
    const QString kind = Udrujka ? QStringLiteral("a.Udrujka=1") : QStringLiteral("(a.Udrujka=0 or a.Udrujka is null)");
    // Without ifnull one null sum would make Sumax null: 120 plus null gives 120 here.
    List.setSql(QStringLiteral("select a.ID, b.Ime, (ifnull(a.Suma, 0) + ifnull(a.SumaRL, 0)) Sumax, a.BrDni "
                               "from dolmObez a, dolmObezVid b "
                               "where a.Vid=b.ID and a.Godina_Mesec=? and a.EGN=? "
                               "and (a.VedomID=? or a.VedomID=0 or a.VedomID is null) and ")
                    + kind + QStringLiteral(" order by a.ID"),
                {MonthKey(Month), EGN, VedomID});
    List.open();
}
