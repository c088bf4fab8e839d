/*
 * Sums a person's payroll rows by month and over the whole period in one pass, then has
 * TDolmOperator count the service in years, months and days for the same period.
 */
#include "UP3Service.h"

#include <cmath>

#include <QSqlQuery>

#include "EQdException.h"
#include "IdentifierChecks.h"
#include "MonthKey.h"
#include "TDolmOperator.h"
#include "TStaz.h"

TUP3Service DeriveUP3(const FolderDb &Db, TDolmOperator &Engine, const QString &EGN, const QDate &Beg,
                      const QDate &End)
{
    if (!IsValidEGN(EGN) || EGN.size() != 10)
        throw EQdException(QStringLiteral("Невалидно ЕГН: ") + EGN);
    // Only the months are compared, so an end day earlier than the start day is accepted within
    // one month.
    if (!Beg.isValid() || !End.isValid() || QDate(End.year(), End.month(), 1) < QDate(Beg.year(), Beg.month(), 1))
        throw EQdException(QStringLiteral("Краят на периода е преди началото му."));
    TUP3Service s;
    s.EGN = EGN;
    s.BegPeriod = QDate(Beg.year(), Beg.month(), 1);
    s.EndPeriod = QDate(End.year(), End.month(), End.daysInMonth());
    QSqlQuery rows = Db.exec(QStringLiteral("select Godina_Mesec, OtrDni, BrDniStaz, dlujnost, Chasa from dolmVedom "
                                            "where EGN=? and Vid<>1 and Godina_Mesec>=? and Godina_Mesec<=? "
                                            "order by Godina_Mesec, Nomer, ID"),
                             {EGN, MonthKey(s.BegPeriod), MonthKey(s.EndPeriod.year(), s.EndPeriod.month())});
    while (rows.next()) {
        const QDate month = rows.value(0).toDate();
        // Relies on the rows being sorted by month: a new entry starts when the month changes, so
        // two rows of 10 and 11 days worked in one month give a single entry of 21.
        if (s.Months.isEmpty() || s.Months.back().Month != month)
            s.Months.append({month, 0, 0});
        TUP3Month &m = s.Months.back();
        m.OtrDni += rows.value(1).toInt();
        m.BrDniStaz += rows.value(2).toDouble();
        s.OtrDni += rows.value(1).toInt();
        s.BrDniStaz += rows.value(2).toDouble();
        // Later rows overwrite earlier ones, but a blank position or zero hours leaves the last
        // usable value.
        if (!rows.value(3).toString().trimmed().isEmpty())
            s.dlujnost = rows.value(3).toString().trimmed();
        if (rows.value(4).toInt() > 0)
            s.Chasa = rows.value(4).toInt();
    }
    // Tested before the engine is called, so a period without rows never yields a certificate of
    // zeros.
    if (s.Months.isEmpty())
        throw EQdException(QStringLiteral("Няма данни за лицето за периода."));
    TStaz start;
    start.BegDate = s.BegPeriod;
    start.EGN = EGN;
    TStaz total;
    Engine.CalcStaz(start, total, s.EndPeriod);
    s.gg = total.Godini;
    s.mm = total.Meseci;
    // Rounded to the nearest day, so 14.5 gives 15.
    s.dd = int(std::lround(total.Dni));
    return s;
}
