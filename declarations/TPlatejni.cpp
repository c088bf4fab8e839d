/*
 * Manages the payment orders of one month through a live dataset. The constructor ties the dataset
 * to the month's key and installs the hooks that fill new records and check them before posting.
 * Editing and printing are left to callbacks and do nothing while these are unset.
 * FillPayerFromOwnBank stands apart from the class and fills the payer's side of an order from the
 * firm's own bank record.
 */
#include "TPlatejni.h"

#include <QSqlQuery>

#include "EQdException.h"
#include "IdentifierChecks.h"
#include "MonthKey.h"
#include "PlatBankRules.h"
#include "QdMessages.h"
#include "TDolmOperator.h"
#include "Transaction.h"

namespace {

QString f(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

TPlatejni::TPlatejni(const FolderDb &Db, TDolmOperator &Operator, int Year, int Month)
    : m_db(Db), m_operator(Operator), m_year(Year), m_month(Month), m_orders(Db)
{
    m_orders.setLiveQuery(QStringLiteral("dolmPlatejni"), QStringLiteral("Godina_Mesec = ?"),
                          {MonthKey(Year, Month)}, QStringLiteral("ID"));
    // The hook captures this, so it is valid only while the object stays where it was built. The
    // defaults are set before the handler runs, which lets the handler override them; while
    // m_generating is set, it is not called.
    m_orders.onNewRecord([this](DataSet &order) {
        DoNewRecord(order, m_year, m_month);
        if (!m_generating && m_afterNewOrder)
            m_afterNewOrder(order);
    });
    m_orders.onBeforePost([](DataSet &order) { DoBeforePost(order); });
    // The totals end with the call, so whoever uses this function gets none of them back.
    m_buildSobst = [this](int year, int month, const TSobstScope &scope) {
        TSobstTotals totals;
        m_operator.CalcSobst(year, month, scope, totals);
    };
    // Opened last, when the query and the hooks are in place.
    m_orders.open();
}

TPlatejni::~TPlatejni() = default;

bool TPlatejni::Exists(const FolderDb &Db, int Year, int Month)
{
    return Db.scalar(QStringLiteral("select count(*) from dolmPlatejni where Godina_Mesec = ?"),
                     {MonthKey(Year, Month)})
               .toInt() > 0;
}

void TPlatejni::DeleteMonth()
{
    m_db.exec(QStringLiteral("delete from dolmPlatejni where Godina_Mesec = ?"), {MonthKey(m_year, m_month)});
    // The delete goes straight to the table, past the dataset, so the rows have to be read again.
    m_orders.refresh();
}

void TPlatejni::Edit()
{
    if (m_editor)
        m_editor(*this);
}

void TPlatejni::Print()
{
    if (m_orders.isEmpty() || !m_printer)
        return;
    QList<int> ids;
    // With 1 the whole month is printed in ID order, with any other value just the current order.
    // The separate query collects the IDs without moving the dataset's current row.
    if (m_printAll == 1) {
        QSqlQuery q = m_db.exec(QStringLiteral("select ID from dolmPlatejni where Godina_Mesec = ? order by ID"),
                                {MonthKey(m_year, m_month)});
        while (q.next())
            ids << q.value(0).toInt();
    } else {
        ids << m_orders.fieldByName(f("ID")).asInteger();
    }
    m_printer(*this, ids);
}

TPlatejni::TNewOrder TPlatejni::SetAfterNewOrder(TNewOrder Handler)
{
    // Handing back the former handler lets a caller install its own for a while and then restore
    // the old one.
    TNewOrder previous = std::move(m_afterNewOrder);
    m_afterNewOrder = std::move(Handler);
    return previous;
}

void TPlatejni::DoNewRecord(DataSet &Order, int Year, int Month)
{
    const QDate first(Year, Month, 1);
    Order.fieldByName(f("Godina_Mesec")).setAsDate(first);
    Order.fieldByName(f("Per_BegDate")).setAsDate(first);
    // The length of the month gives its last day: February 2024 ends on the 29th.
    Order.fieldByName(f("Per_EndDate")).setAsDate(QDate(Year, Month, first.daysInMonth()));
    // The preset is not 0, so a new order passes the first test of DoBeforePost unless its kind is
    // changed.
    Order.fieldByName(f("Vid")).setAsInteger(9);
    Order.fieldByName(f("Podat_IsLn4")).setAsBoolean(false);
    Order.fieldByName(f("Poluch_Ime")).setAsString(QStringLiteral("ФРЦ - РУСО"));
}

void TPlatejni::DoBeforePost(const DataSet &Order)
{
    if (Order.fieldByName(f("Vid")).asInteger() == 0)
        throw EQdException(QStringLiteral("Задайте вид на платежното"));
    struct Check {
        const char *field;
        bool iban;
        const char *message;
    };
    static const Check checks[] = {
        {"Podat_IBAN", true, "Сметката на подателя е грешна"},
        {"Podat_BKod", false, "Невалиден BIC на банката на подателя"},
        {"Poluch_IBAN", true, "Сметката на получателя е грешна"},
        {"Poluch_BKod", false, "Невалиден BIC на банката на получателя"},
    };
    // The checks run in table order and stop at the first failure. Empty fields pass, so an order
    // can be posted without its bank details.
    for (const Check &check : checks) {
        const QString value = Order.fieldByName(f(check.field)).asString();
        if (value.isEmpty())
            continue;
        if (check.iban ? IsValidIBAN(value) : IsValidBIC(value))
            continue;
        // The text is shown here and EAbort merely stops the post, unlike the test of Vid, where
        // the exception carries the message.
        ShowWarning(QString::fromUtf8(check.message));
        throw EAbort();
    }
}

void FillPayerFromOwnBank(const FolderDb &Db, DataSet &Order)
{
    // Set before the query, so the mark is cleared even when no bank is found.
    Order.fieldByName(f("Generated")).setAsBoolean(false);
    // When several banks are marked as the ordering one, the lowest ID wins. The values below are
    // read by position, so the order of these columns must match their indexes.
    QSqlQuery q = Db.exec(QStringLiteral("select Ime, Klon, BankovKod, BIC, Adres, Smetka, IBAN from dolmBanki "
                                         "where Nareditel = 1 order by ID limit 1"));
    // Without such a bank the payer's fields keep what they held.
    if (!q.next())
        return;
    Order.fieldByName(f("Podat_Banka")).setAsString(WithoutX(q.value(0).toString()));
    Order.fieldByName(f("Podat_Klon")).setAsString(WithoutX(q.value(1).toString()));
    Order.fieldByName(f("Podat_BKod")).setAsString(BankCodeOf(q.value(2).toString(), q.value(3).toString()));
    Order.fieldByName(f("Podat_Adres")).setAsString(q.value(4).toString());
    Order.fieldByName(f("Podat_Smetka")).setAsString(q.value(5).toString());
    Order.fieldByName(f("Podat_IBAN")).setAsString(WithoutX(q.value(6).toString()));
}
