/*
 * Builds a certificate from the payroll table dolmVedom, keeps it in memory while it is worked on,
 * and stores it as a header in dolmUP2 with one dolmUP2det row per month. Fill leaves ID at 0, so
 * the first Save inserts a header and puts the new ID in the object; after that, or after Load,
 * Save updates the same record. Save compares the header's income with the sum of the rows before
 * it touches the database. List reads headers alone, so a certificate has to be loaded by its ID
 * before its months are used. The two functions at the end find the persons to choose from.
 */
#include "TUP2Certificate.h"

#include <cmath>

#include <QSqlQuery>

#include "EQdException.h"
#include "IdentifierChecks.h"
#include "MonthKey.h"
#include "TDolmOperator.h"
#include "TStaz.h"
#include "Transaction.h"

namespace {

QDate firstDay(const QDate &date) { return QDate(date.year(), date.month(), 1); }
QDate lastDay(const QDate &date) { return QDate(date.year(), date.month(), date.daysInMonth()); }

// CalcStaz takes the person and the starting date in one TStaz and puts its result in another, so
// each call begins with fresh objects and nothing carries over from month to month.
TStaz service(TDolmOperator &engine, const QString &egn, const QDate &from, const QDate &to)
{
    TStaz start;
    start.BegDate = from;
    start.EGN = egn;
    TStaz result;
    engine.CalcStaz(start, result, to);
    return result;
}

// Rounds to the nearest day, halves away from zero: 12.4 gives 12 and 12.5 gives 13.
int wholeDays(double days) { return int(std::lround(days)); }

} // namespace

TUP2Certificate TUP2Certificate::Fill(const FolderDb &Db, TDolmOperator &Engine, const QString &EGN, const QDate &Beg,
                                      const QDate &End)
{
    // The length is tested as well, so a text of any other length than ten is refused even when
    // IsValidEGN accepts it.
    if (!IsValidEGN(EGN) || EGN.size() != 10)
        throw EQdException(QStringLiteral("Невалидно ЕГН: ") + EGN);
    // Months are compared, not days: from 20 March to 5 March of the same year is accepted and
    // covers the whole of March.
    if (!Beg.isValid() || !End.isValid() || firstDay(End) < firstDay(Beg))
        throw EQdException(QStringLiteral("Краят на периода е преди началото му."));

    TUP2Certificate c;
    c.EGN = EGN;
    c.BegPeriod = firstDay(Beg);
    c.EndPeriod = lastDay(End);
    // Starting on a first day keeps every step of addMonths on a first day; 1 January to 31 March
    // gives three rows.
    for (QDate month = c.BegPeriod; month <= c.EndPeriod; month = month.addMonths(1)) {
        TUP2Row row;
        row.BegPeriod = month;
        row.EndPeriod = lastDay(month);
        QSqlQuery rows = Db.exec(QStringLiteral("select OblDohod, dlujnost, Chasa from dolmVedom "
                                                "where EGN=? and Godina_Mesec=? and Vid<>1 order by Nomer, ID"),
                                 {EGN, MonthKey(month)});
        // Months and rows come in ascending order, so the last usable value wins. A blank position
        // or zero hours leaves the earlier one: hours of 8, then 4, then 0 end as 4, and without
        // any positive value Chasa keeps its default of 8.
        while (rows.next()) {
            row.dohod += Currency::fromStorage(rows.value(0).toDouble());
            if (!rows.value(1).toString().trimmed().isEmpty())
                c.dlujnost = rows.value(1).toString().trimmed();
            if (rows.value(2).toInt() > 0)
                c.Chasa = rows.value(2).toInt();
        }
        const TStaz staz = service(Engine, EGN, month, month);
        row.gg = staz.Godini;
        row.mm = staz.Meseci;
        row.dd = wholeDays(staz.Dni);
        c.dohod += row.dohod;
        c.Rows.append(row);
    }
    // Counted anew over the whole period, not added up from the rows, whose days are already
    // rounded month by month.
    const TStaz total = service(Engine, EGN, c.BegPeriod, c.EndPeriod);
    c.gg = total.Godini;
    c.mm = total.Meseci;
    c.dd = wholeDays(total.Dni);
    return c;
}

Currency TUP2Certificate::RowsTotal() const
{
    Currency total;
    for (const TUP2Row &row : Rows)
        total += row.dohod;
    return total;
}

void TUP2Certificate::Save(const FolderDb &Db)
{
    const Currency rows = RowsTotal();
    // Runs before the transaction opens. The difference in the message is signed: rows of 1200.00
    // against a header of 1250.00 show -50.00.
    if (rows != dohod)
        throw EQdException(QStringLiteral("Сборът на доходите по месеци (%1 лв.) се различава от общия доход (%2 лв.) "
                                          "с %3 лв. Удостоверението не е записано.")
                               .arg(rows.toString(2), dohod.toString(2), (rows - dohod).toString(2)));
    const QVariantList header{EGN, BegPeriod, EndPeriod, Chasa, gg, mm, dd, dlujnost, dohod.toStorage(), notes.toUtf8()};
    const int id = RunInTransaction(Db, [&] {
        int stored = ID;
        if (stored == 0) {
            Db.exec(QStringLiteral("insert into dolmUP2 (EGN, BegPeriod, EndPeriod, Chasa, gg, mm, dd, dlujnost, dohod, "
                                   "notes) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    header);
            // Must be read before the month rows go in, since each of those inserts changes
            // last_insert_rowid.
            stored = Db.scalar(QStringLiteral("select last_insert_rowid()")).toInt();
        } else {
            QVariantList binds = header;
            binds << stored;
            Db.exec(QStringLiteral("update dolmUP2 set EGN=?, BegPeriod=?, EndPeriod=?, Chasa=?, gg=?, mm=?, dd=?, "
                                   "dlujnost=?, dohod=?, notes=? where ID=?"),
                    binds);
            // Dropping the old months lets the loop below insert Rows as they now stand, with no
            // matching of added, changed or removed months.
            Db.exec(QStringLiteral("delete from dolmUP2det where ID_up2=?"), {stored});
        }
        for (const TUP2Row &row : Rows)
            Db.exec(QStringLiteral("insert into dolmUP2det (ID_up2, EGN, BegPeriod, EndPeriod, gg, mm, dd, dohod) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {stored, EGN, row.BegPeriod, row.EndPeriod, row.gg, row.mm, row.dd, row.dohod.toStorage()});
        return stored;
    });
    // Set only once the transaction has returned; if it throws, a new certificate keeps ID 0 and
    // can be saved again as new.
    ID = id;
}

TUP2Certificate TUP2Certificate::Load(const FolderDb &Db, int ID)
{
    QSqlQuery q = Db.exec(QStringLiteral("select EGN, BegPeriod, EndPeriod, Chasa, gg, mm, dd, dlujnost, dohod, notes "
                                         "from dolmUP2 where ID=?"),
                          {ID});
    if (!q.next())
        throw EQdException(QStringLiteral("Удостоверението не съществува."));
    TUP2Certificate c;
    c.ID = ID;
    c.EGN = q.value(0).toString();
    c.BegPeriod = q.value(1).toDate();
    c.EndPeriod = q.value(2).toDate();
    c.Chasa = q.value(3).toInt();
    c.gg = q.value(4).toInt();
    c.mm = q.value(5).toInt();
    c.dd = q.value(6).toInt();
    c.dlujnost = q.value(7).toString();
    c.dohod = Currency::fromStorage(q.value(8).toDouble());
    c.notes = QString::fromUtf8(q.value(9).toByteArray());
    QSqlQuery rows = Db.exec(QStringLiteral("select BegPeriod, EndPeriod, gg, mm, dd, dohod from dolmUP2det "
                                            "where ID_up2=? order by BegPeriod, ID"),
                             {ID});
    // The values are given in the order in which TUP2Row declares its fields, so the select and
    // the struct must stay in step.
    while (rows.next())
        c.Rows.append({rows.value(0).toDate(), rows.value(1).toDate(), rows.value(2).toInt(), rows.value(3).toInt(),
                       rows.value(4).toInt(), Currency::fromStorage(rows.value(5).toDouble())});
    return c;
}

// Only the selected columns are filled; the service, position, notes and Rows keep their defaults.
QList<TUP2Certificate> TUP2Certificate::List(const FolderDb &Db)
{
    QList<TUP2Certificate> list;
    QSqlQuery q = Db.exec(QStringLiteral("select ID, EGN, BegPeriod, EndPeriod, dohod from dolmUP2 order by ID desc"));
    while (q.next()) {
        TUP2Certificate c;
        c.ID = q.value(0).toInt();
        c.EGN = q.value(1).toString();
        c.BegPeriod = q.value(2).toDate();
        c.EndPeriod = q.value(3).toDate();
        c.dohod = Currency::fromStorage(q.value(4).toDouble());
        list.append(c);
    }
    return list;
}

// The rows go before their header, so no row is left pointing to a missing certificate.
void TUP2Certificate::Remove(const FolderDb &Db, int ID)
{
    RunInTransaction(Db, [&] {
        Db.exec(QStringLiteral("delete from dolmUP2det where ID_up2=?"), {ID});
        Db.exec(QStringLiteral("delete from dolmUP2 where ID=?"), {ID});
    });
}

QList<TUP2Person> UP2Persons(const FolderDb &Db, int Godina)
{
    QList<TUP2Person> persons;
    // Without a year the bounds are texts that sort before and after every stored month, so one
    // query serves both cases.
    const QVariant from = Godina > 0 ? MonthKey(Godina, 1) : QVariant(QStringLiteral("0000-00-00"));
    const QVariant to = Godina > 0 ? MonthKey(Godina, 12) : QVariant(QStringLiteral("9999-99-99"));
    // The subquery repeats the Vid and Nomer conditions of the outer query; without them the
    // latest month could be one whose rows the outer query drops, and the person would vanish from
    // the list. Grouping by EGN makes one entry of several rows in that month.
    QSqlQuery q = Db.exec(QStringLiteral("select v.EGN, v.ime from dolmVedom v where v.Vid<>1 and v.Nomer>0 "
                                         "and v.Godina_Mesec=(select max(w.Godina_Mesec) from dolmVedom w "
                                         "where w.EGN=v.EGN and w.Vid<>1 and w.Nomer>0 "
                                         "and w.Godina_Mesec>=? and w.Godina_Mesec<=?) "
                                         "group by v.EGN order by v.ime, v.EGN"),
                          {from, to});
    while (q.next())
        persons.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return persons;
}

QString UP2PersonName(const FolderDb &Db, const QString &EGN)
{
    // Within the latest month the row with the lowest Nomer gives the name.
    return Db.scalar(QStringLiteral("select ime from dolmVedom where EGN=? and Vid<>1 and Nomer>0 "
                                    "order by Godina_Mesec desc, Nomer limit 1"),
                     {EGN})
        .toString()
        .trimmed();
}
