// The generation of a month's payment orders from its obligations (TPlatejni::Generate).

#include <QHash>
#include <QSqlQuery>

#include "ContributionRates.h"
#include "Currency.h"
#include "EQdException.h"
#include "IWaitingForm.h"
#include "MonthKey.h"
#include "NapOffice.h"
#include "PlatBankRules.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TParagraph.h"
#include "TPlatejni.h"
#include "TSobstTotals.h"
#include "TVidPlGroup.h"
#include "Transaction.h"

namespace {

// Turns a Latin-1 literal into the QString that the field lookups take; set in Generate goes
// through it too.
QString f(const char *name)
{
    return QString::fromLatin1(name);
}

// A recipient with its bank.
struct Recipient {
    QString Desc;
    // Percent holds a rate code, and 0 means that the payment has no rate to print. Sluz tells
    // whose share is paid: 0 the employer's, 1 the employee's, 2 both. Old = 1 stands for people
    // born before 1960.
    int Percent = 0, Sluz = 0, Old = 0;
    bool Cat1 = false, Cat2 = false, Cat3 = false;
    QString BIN, IBAN;
    QString BankIme, BankKlon, BankBIC;
};

// An insured owner from the month's payroll rows with Vid = 1. Each one gets a unit, and so a set
// of orders, of its own.
struct Owner {
    QString EGN;
    bool IsLn4 = false;
    QString Ime;
    // When set, the owner's orders for paragraph 111212 go out without an EGN.
    bool Nov = false;
};

// One unit of generation: the scope of its obligations and what its orders carry.
struct Unit {
    TSobstScope Scope;
    QString MoreInfo;
    // Points into the list of owners held by Generate, which must outlive the units and stay
    // unchanged while they are used. Null for the units of all the other people.
    const Owner *owner = nullptr;
};

// The payer's bank row as generation copies it.
struct PayerBank {
    // False when no bank is marked as the payer's; the orders then keep their payer bank fields
    // unset.
    bool found = false;
    QString Ime, Klon, Adres, Smetka, IBAN, BIC;
};

// Keys the recipients by paragraph code. The inner join leaves out a paragraph whose BankaID
// matches no bank, and Generate makes no order for a code it can't find here.
QHash<QString, Recipient> readRecipients(const FolderDb &Db)
{
    QSqlQuery q = Db.exec(QStringLiteral(
        "select p.Paragraph, p.Desc, p.Percent, p.Sluz, p.Old, p.Cat1, p.Cat2, p.Cat3, p.BIN, p.IBAN, "
        "b.Ime, b.Klon, b.BIC from dolmParagraphs p join dolmBanki b on b.ID = p.BankaID"));
    QHash<QString, Recipient> recipients;
    while (q.next()) {
        Recipient r;
        r.Desc = q.value(1).toString();
        r.Percent = q.value(2).toInt();
        r.Sluz = q.value(3).toInt();
        r.Old = q.value(4).toInt();
        r.Cat1 = q.value(5).toInt() != 0;
        r.Cat2 = q.value(6).toInt() != 0;
        r.Cat3 = q.value(7).toInt() != 0;
        r.BIN = q.value(8).toString();
        r.IBAN = q.value(9).toString();
        r.BankIme = q.value(10).toString();
        r.BankKlon = q.value(11).toString();
        r.BankBIC = q.value(12).toString();
        recipients.insert(q.value(0).toString(), r);
    }
    return recipients;
}

// The distinct covers all four columns, so there is one owner per EGN as long as that person's
// rows agree in the name and both flags.
QList<Owner> readOwners(const FolderDb &Db, int Year, int Month)
{
    QSqlQuery q = Db.exec(QStringLiteral("select distinct EGN, LN4_IsLN4, ime, Nov from dolmVedom "
                                         "where Godina_Mesec = ? and Vid = 1 order by EGN"),
                          {MonthKey(Year, Month)});
    QList<Owner> owners;
    while (q.next())
        owners.append({q.value(0).toString(), q.value(1).toInt() != 0, q.value(2).toString(), q.value(3).toInt() != 0});
    return owners;
}

// Of several banks marked Nareditel = 1, the one with the lowest ID is taken.
PayerBank readPayerBank(const FolderDb &Db)
{
    QSqlQuery q = Db.exec(QStringLiteral("select Ime, Klon, Adres, Smetka, IBAN, BIC from dolmBanki "
                                         "where Nareditel = 1 order by ID limit 1"));
    PayerBank bank;
    if (q.next()) {
        bank.found = true;
        bank.Ime = q.value(0).toString();
        bank.Klon = q.value(1).toString();
        bank.Adres = q.value(2).toString();
        bank.Smetka = q.value(3).toString();
        bank.IBAN = q.value(4).toString();
        bank.BIC = q.value(5).toString();
    }
    return bank;
}

// The month's obligations summed per paragraph.
QHash<QString, Currency> paragraphSums(const FolderDb &Db, int Year, int Month)
{
    QSqlQuery q = Db.exec(QStringLiteral("select Paragraph, Suma from dolmSobst where Godina_Mesec = ?"),
                          {MonthKey(Year, Month)});
    QHash<QString, Currency> sums;
    while (q.next()) {
        // The first row of a paragraph creates its entry at zero, and later rows add to it through
        // the reference. Each stored double becomes Currency before the addition, so the summing
        // itself is not done in floating point.
        Currency &sum = sums[q.value(0).toString()];
        sum = sum + Currency::fromStorage(q.value(1).toDouble());
    }
    return sums;
}

// Builds the key for ContributionRate from the recipient's row: the kind of contribution, then
// flags for age, payer and labour category. For example, Old = 1, Sluz = 0 and Cat3 set give the
// kind with BornBefore1960, Employer and Category3.
TRateCode rateCodeOf(const QString &Code, const Recipient &R, int Year)
{
    // The mask keeps just the kind, so stray bits in the stored number can't pass for one of the
    // flags added below.
    TRateCode code = static_cast<TRateCode>(R.Percent) & RateCode::KindMask;
    if (R.Old == 1)
        code |= RateCode::BornBefore1960;
    switch (R.Sluz) {
    case 0:
        code |= RateCode::Employer;
        break;
    case 1:
        code |= RateCode::Employee;
        break;
    case 2:
        code |= RateCode::Employer;
        // Sluz = 2 means both shares, except that these two codes carry the employer's share alone
        // from 2005. So 560109 gives Employer and Employee in 2004, but Employer in 2005.
        if (!((Code == QStringLiteral("560109") || Code == QStringLiteral("100109")) && Year > 2004))
            code |= RateCode::Employee;
        break;
    default:
        break;
    }
    if (R.Cat1)
        code |= RateCode::Category1;
    if (R.Cat2)
        code |= RateCode::Category2;
    if (R.Cat3)
        code |= RateCode::Category3;
    return code;
}

// A rate in percent with exactly three decimals.
QString percentText(std::int64_t Thousandths)
{
    // The remainder is padded with zeros to three digits: 4800 gives "4.800" and 50 gives "0.050".
    // Without the padding 50 would read as "0.50". The value is expected to be zero or more.
    return QString::number(Thousandths / 1000) + QLatin1Char('.')
           + QStringLiteral("%1").arg(Thousandths % 1000, 3, 10, QLatin1Char('0'));
}

// Picks the text for the reason of payment in three steps: the plain description when there is no
// rate, else the title of the paragraph's group, else the rate before the description. A rate of
// 12500 thousandths with the description "X" gives "12.500%-X".
QString osnovanie(const QString &Code, const QString &Paragraph, const Recipient &R, int Year, int Month,
                  const QString &NKID2008)
{
    if (R.Percent == 0)
        return R.Desc;
    // The group is looked up by the paragraph as printed on the order, while the rate below needs
    // the original code.
    const QString title = VidPlGroupTitle(Paragraph);
    if (!title.isEmpty())
        return title;
    const TRate rate = ContributionRate(rateCodeOf(Code, R, Year), Year, Month, NKID2008);
    return percentText(rate.thousandthsOfPercent()) + QStringLiteral("%-") + R.Desc;
}

} // namespace

// Replaces the month's generated orders and keeps those entered by hand. For each unit it rebuilds
// the obligations, sums them by paragraph and posts an order for each requested code with a
// recipient and a sum other than zero. Returns false when the run is aborted by EAbort; other
// exceptions reach the caller.
bool TPlatejni::Generate(const QStringList &Codes, const QString &Place, bool PerDepartment, const QDate &Date)
{
    // Holds m_generating true for the whole call. The destructor clears it on every way out,
    // exceptions included.
    struct Generating {
        bool &flag;
        explicit Generating(bool &f) : flag(f) { flag = true; }
        ~Generating() { flag = false; }
    } generating(m_generating);
    const QDate first(m_year, m_month, 1);
    const QDate last(m_year, m_month, first.daysInMonth());
    try {
        RunInTransaction(m_db, [&] {
            // Must be read before the delete below, so that it describes the month as it was
            // before this run. It decides at the end whether the previous month's manual orders
            // are carried over.
            const bool hadOrders = Exists(m_db, m_year, m_month);
            m_db.exec(QStringLiteral("delete from dolmPlatejni where Godina_Mesec = ? and Generated = 1"),
                      {MonthKey(m_year, m_month)});
            // The delete went past the open data set, which has to reload before rows are appended
            // to it.
            m_orders.refresh();

            const QHash<QString, Recipient> recipients = readRecipients(m_db);
            const QList<Owner> owners = readOwners(m_db, m_year, m_month);
            TFirmaInfo firma;
            m_operator.GetFirmaInfo(firma);
            const PayerBank payer = readPayerBank(m_db);
            // The subdivision from the firm's record takes precedence over Place when choosing the
            // office name; MiastoPodava still receives Place.
            const QString town = firma.FRCPodrazdel.isEmpty() ? Place : firma.FRCPodrazdel;
            const QString poluchIme = NapOfficeName(Date.isValid() ? Date.year() : 1899, town);
            // An order without a date is treated like one from the IBAN period, so its paragraph
            // is converted by ParagraphTitle.
            const bool payCodes = !Date.isValid() || Date >= IbanCheckStart();

            std::unique_ptr<IWaitingForm> progress =
                CreateWaitingForm(QStringLiteral("Генериране..."), true, true, 0);
            progress->Show();
            progress->SetStatus(QStringLiteral("Пресмятане сумите по параграфи"));

            QList<Unit> units;
            TSobstScope others;
            others.parts = SobstParts::PayrollRows | SobstParts::CivilContracts;
            others.rows = SobstRows::Others;
            // Department units differ from the common scope just in the department number and the
            // note printed in MoreInfo.
            if (PerDepartment) {
                QSqlQuery q = m_db.exec(QStringLiteral("select ID, Ime from dolmOtdeli order by ID"));
                while (q.next()) {
                    Unit unit{others, QStringLiteral("отдел ") + q.value(1).toString()};
                    unit.Scope.department = q.value(0).toInt();
                    units.append(unit);
                }
            }
            // Reached when departments were not asked for, or when there are none. A single unit
            // then covers everyone but the owners.
            if (units.isEmpty())
                units.append(Unit{others, QString()});
            for (const Owner &owner : owners) {
                Unit unit;
                unit.Scope.parts = SobstParts::PayrollRows;
                unit.Scope.rows = SobstRows::Owners;
                unit.Scope.egn = owner.EGN;
                // The list is const and declared before the units, so the address stays valid
                // through the loop below.
                unit.owner = &owner;
                units.append(unit);
            }

            for (const Unit &unit : units) {
                // paragraphSums reads the whole month without a filter for the unit. It therefore
                // relies on this build to leave just the unit's obligations in the table, and must
                // run before the next unit's build.
                m_buildSobst(m_year, m_month, unit.Scope);
                const QHash<QString, Currency> sums = paragraphSums(m_db, m_year, m_month);
                // Zero when the unit has no such paragraph, which leaves the "$ДОД" order below
                // unchanged.
                const Currency credit = sums.value(QStringLiteral("$ДОД_присп"));
                for (const QString &code : Codes) {
                    const auto recipient = recipients.constFind(code);
                    const Currency sum = sums.value(code);
                    // A negative sum passes this test; its order is removed by the delete after
                    // the loop.
                    if (recipient == recipients.constEnd() || sum == Currency())
                        continue;
                    progress->SetStatus(code);
                    // From here on the order shows paragraph, while sums, recipients and rates are
                    // still looked up by code.
                    const QString paragraph = payCodes ? ParagraphTitle(code) : code;
                    m_orders.append();
                    auto set = [this](const char *name, const QString &value) {
                        m_orders.fieldByName(f(name)).setAsString(value);
                    };
                    m_orders.fieldByName(f("Godina_Mesec")).setAsDate(first);
                    set("Paragraph", paragraph);
                    // This mark lets the next run find and delete the order.
                    m_orders.fieldByName(f("Generated")).setAsBoolean(true);
                    if (payer.found) {
                        set("Podat_Banka", WithoutX(payer.Ime));
                        set("Podat_Klon", WithoutX(payer.Klon));
                        set("Podat_Adres", payer.Adres);
                        set("Podat_Smetka", payer.Smetka);
                        // The bank code is written together with the IBAN or not at all.
                        if (!payer.IBAN.isEmpty()) {
                            set("Podat_IBAN", WithoutX(payer.IBAN));
                            set("Podat_BKod", WithoutX(payer.BIC));
                        }
                    }
                    m_orders.fieldByName(f("Podat_IsLn4")).setAsBoolean(false);
                    if (!unit.MoreInfo.isEmpty())
                        set("MoreInfo", unit.MoreInfo);
                    if (unit.owner) {
                        m_orders.fieldByName(f("Podat_IsLn4")).setAsBoolean(unit.owner->IsLn4);
                        set("ZaduljLice", unit.owner->Ime);
                        // The comparison uses the converted paragraph, not the code from the list.
                        if (!(unit.owner->Nov && paragraph == QStringLiteral("111212")))
                            set("Podat_EGN", unit.owner->EGN);
                    }
                    set("MiastoPodava", Place);
                    if (Date.isValid())
                        m_orders.fieldByName(f("DataPodava")).setAsDate(Date);
                    set("Poluch_Ime", poluchIme);
                    set("Poluch_Banka", BankFullName(recipient->BankIme, recipient->BankKlon));
                    set("Poluch_BIN", recipient->BIN);
                    if (!recipient->IBAN.isEmpty()) {
                        set("Poluch_IBAN", recipient->IBAN);
                        set("Poluch_BKod", recipient->BankBIC);
                    }
                    Currency suma = sum;
                    // A negative credit reduces this one tax order, and a positive one is ignored.
                    // A sum of 100.00 with a credit of -30.00 gives 70.00; with -120.00 it gives
                    // -20.00, and the order is deleted below.
                    if (code == QStringLiteral("$ДОД") && credit < Currency())
                        suma = suma + credit;
                    m_orders.fieldByName(f("SUMA")).setAsCurrency(suma);
                    m_orders.fieldByName(f("Vid")).setAsInteger(1);
                    set("Osnovanie", osnovanie(code, paragraph, *recipient, m_year, m_month, firma.NKID2008));
                    m_orders.fieldByName(f("Per_BegDate")).setAsDate(first);
                    m_orders.fieldByName(f("Per_EndDate")).setAsDate(last);
                    m_orders.post();
                }
            }

            // Clears generated orders left at zero or below, such as a tax order used up by the
            // credit. Manual orders are not touched, whatever their sum.
            m_db.exec(QStringLiteral("delete from dolmPlatejni where Godina_Mesec = ? and Generated = 1 "
                                     "and not (SUMA > 0)"),
                      {MonthKey(m_year, m_month)});
            // A month that had no orders before this run also receives copies of the previous
            // month's manual orders. For January the previous month is December of the year
            // before.
            if (!hadOrders) {
                DataSet previous(m_db);
                previous.setLiveQuery(QStringLiteral("dolmPlatejni"),
                                      QStringLiteral("Godina_Mesec = ? and Generated = 0"),
                                      {MonthKey(first.addMonths(-1))}, QStringLiteral("ID"));
                previous.open();
                for (previous.first(); !previous.eof(); previous.next()) {
                    m_orders.append();
                    for (const QString &name : previous.fieldNames()) {
                        // The copy must not take over the ID of the row it comes from.
                        if (name.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
                            continue;
                        if (DataField *field = m_orders.findField(name))
                            field->setValue(previous.fieldByName(name).value());
                    }
                    // These must follow the field loop, which has just copied the previous month's
                    // key and period into the new row.
                    m_orders.fieldByName(f("Godina_Mesec")).setAsDate(first);
                    m_orders.fieldByName(f("Per_BegDate")).setAsDate(first);
                    m_orders.fieldByName(f("Per_EndDate")).setAsDate(last);
                    m_orders.fieldByName(f("Generated")).setAsBoolean(false);
                    m_orders.post();
                    progress->StepBy(1);
                }
            }
        });
    } catch (const EAbort &) {
        // An exception may leave an appended row unposted, so it is dropped before the data set
        // reloads.
        m_orders.cancel();
        m_orders.refresh();
        return false;
    } catch (...) {
        m_orders.cancel();
        m_orders.refresh();
        throw;
    }
    m_orders.refresh();
    m_orders.first();
    return true;
}
