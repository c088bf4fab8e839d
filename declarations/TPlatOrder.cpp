/*
 * Reads payment orders into plain structs and formats their amounts and dates for the printed
 * forms. Rows are mapped by column name, with empty dates brought to one null form on the way.
 * Both amount texts go through whole cents and one formatter, and differ only in grouping and
 * padding. The choice between the two forms depends on the submission date alone.
 */
#include "TPlatOrder.h"

#include <cstdlib>

#include <QSqlQuery>
#include <QSqlRecord>

#include "FolderDb.h"
#include "QdDates.h"

namespace {

QDate dateOf(const QVariant &value)
{
    if (value.isNull())
        return QDate();
    // Only the date part is parsed, so "2006-06-02 00:00:00" gives 2 June 2006.
    const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
    // Dates that count as empty become a null QDate, so readers of the order meet a single form of
    // "no date".
    return IsEmptyDate(date) ? QDate() : date;
}

TPlatOrder orderOf(const QSqlQuery &q)
{
    const auto text = [&q](const char *name) { return q.value(QLatin1String(name)).toString(); };
    TPlatOrder order;
    order.ID = q.value(QStringLiteral("ID")).toInt();
    order.Paragraph = text("Paragraph");
    order.Podat_Banka = text("Podat_Banka");
    order.Podat_Klon = text("Podat_Klon");
    order.Podat_Adres = text("Podat_Adres");
    order.Podat_BKod = text("Podat_BKod");
    order.Podat_Smetka = text("Podat_Smetka");
    order.Podat_IBAN = text("Podat_IBAN");
    order.Podat_EGN = text("Podat_EGN");
    order.Podat_IsLn4 = q.value(QStringLiteral("Podat_IsLn4")).toInt() != 0;
    order.ZaduljLice = text("ZaduljLice");
    order.MiastoPodava = text("MiastoPodava");
    order.DataPodava = dateOf(q.value(QStringLiteral("DataPodava")));
    order.Poluch_Ime = text("Poluch_Ime");
    order.Poluch_Banka = text("Poluch_Banka");
    order.Poluch_BKod = text("Poluch_BKod");
    order.Poluch_Smetka = text("Poluch_Smetka");
    order.Poluch_BIN = text("Poluch_BIN");
    order.Poluch_IBAN = text("Poluch_IBAN");
    order.SUMA = Currency::fromStorage(q.value(QStringLiteral("SUMA")).toDouble());
    order.Osnovanie = text("Osnovanie");
    order.MoreInfo = text("MoreInfo");
    order.Per_BegDate = dateOf(q.value(QStringLiteral("Per_BegDate")));
    order.Per_EndDate = dateOf(q.value(QStringLiteral("Per_EndDate")));
    order.Vid = q.value(QStringLiteral("Vid")).toInt();
    order.NDoc = text("NDoc");
    return order;
}

// The amount in whole cents, half away from zero.
std::int64_t centsOf(const Currency &Suma)
{
    // A unit is a hundredth of a cent: 12.34 is 123400 units and gives 1234. Rounding has to come
    // first, as the integer division alone would cut towards zero.
    return Suma.roundToCents().units() / 100;
}

QString plainAmount(std::int64_t cents, bool grouped)
{
    // The sign is set aside because the remainder of a negative number is negative. This way -5
    // cents gives "-0.05".
    const std::int64_t magnitude = cents < 0 ? -cents : cents;
    QString whole = QString::number(magnitude / 100);
    if (grouped) {
        // Working from the right keeps the remaining positions valid after an insertion: "1234567"
        // becomes "1234 567", then "1 234 567". Stopping above 0 avoids a leading blank for "123".
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, QLatin1Char(' '));
    }
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.')
           + QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QList<TPlatOrder> ReadPlatOrders(const FolderDb &Db, const QList<int> &Ids)
{
    QList<TPlatOrder> orders;
    // A query for each ID keeps the caller's order; an ID given twice yields its order twice.
    for (int id : Ids) {
        QSqlQuery q = Db.exec(QStringLiteral("select * from dolmPlatejni where ID=?"), {id});
        if (q.next())
            orders.append(orderOf(q));
    }
    return orders;
}

bool UsesBudgetOrder(const QDate &DataPodava)
{
    // The bound is exclusive: 2 June 2006 still takes the budget form, 3 June the IBAN form.
    return !IsEmptyDate(DataPodava) && DataPodava < QDate(2006, 6, 3);
}

QString BudgetAmountText(const Currency &Suma)
{
    return plainAmount(centsOf(Suma), true);
}

QString IbanAmountText(const Currency &Suma)
{
    // Padding does not cut, so a longer amount comes out whole. 1234.50 has 7 characters and gets
    // 15 "<" before it.
    return plainAmount(centsOf(Suma), false).rightJustified(22, QLatin1Char('<'));
}

QString PlatDateText(const QDate &Date)
{
    return IsEmptyDate(Date) ? QString() : Date.toString(QStringLiteral("dd.MM.yyyy"));
}
