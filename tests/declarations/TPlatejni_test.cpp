// Generating, checking and handing over a month's payment orders.

#include <QSqlQuery>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "PlatejniFixture.h"
#include "QStringPrinter.h"
#include "RecordingWaitingForm.h"

namespace {

// The tests fill the firm's folder with banks, recipients and owners, give the sums of each unit
// through lines(), run TPlatejni::Generate and read the month's rows back from dolmPlatejni. Units
// are keyed as firm, dept: with a number or owner: with an EGN, and builds records which of them
// were asked for, in order. Tables of cases vary the units, sums, dates, payer's bank and checks;
// the other tests cover rollback, hand-made orders, progress, defaults and printing. A month is
// identified by its first day, as in this constant.
const QDate june{2011, 6, 1};
const QDate may{2011, 5, 1};
const QString dod = QStringLiteral("$ДОД");

// Holds what one income-tax order needs: a payer's bank, a receiver's bank and a recipient for
// that code. Tests that use further codes add their own recipients.
class PlatejniGenerate : public PlatejniFixture
{
protected:
    void SetUp() override
    {
        PlatejniFixture::SetUp();
        // The base SetUp can fail fatally and still return here, so the inserts below wait for
        // this check.
        if (HasFatalFailure())
            return;
        payerId = addBank(true, QStringLiteral("Банка ДСК"), QStringLiteral("Пловдив"), QStringLiteral("STSABGSF"), ibanFirm);
        napBank = addBank(false, QStringLiteral("БНБ"), QStringLiteral("Централно"), QStringLiteral("BNBGBGSF"));
        addRecipient(dod, napBank, ibanNap, QStringLiteral("ДОД за тр. и служ. правоотн."));
    }

    // Makes a new TPlatejni for each call, so a second generation knows only what the first one
    // stored. The default date falls after 3 June 2006, which is why most tests expect paragraph
    // 111212.
    bool generate(int month, const QStringList &codes, bool perDepartment = false, const QDate &date = QDate(2011, 7, 10))
    {
        auto p = platejni(2011, month);
        return p->Generate(codes, QStringLiteral("Пловдив"), perDepartment, date);
    }

    int payerId = 0;
    int napBank = 0;
};

// A null value becomes an empty text, so NULL and empty columns compare alike.
QString s(const QVariant &v)
{
    return v.toString();
}

// The units: the firm, each department, one unit without departments, then each owner.
struct UnitCase {
    const char *name;
    bool perDepartment;
    bool departments;
    QStringList builds;
    // One entry for each expected order, in step with sums; the test checks the row count against
    // sums and then reads both lists with the same index.
    QStringList moreInfo;
    QList<double> sums;
};

class PlatejniUnits : public PlatejniGenerate, public testing::WithParamInterface<UnitCase>
{
};

TEST_P(PlatejniUnits, BuildEachUnitAndMakeItsOrders)
{
    const UnitCase &c = GetParam();
    if (c.departments) {
        addDepartment(1, QStringLiteral("Цех"));
        addDepartment(2, QStringLiteral("Офис"));
    }
    // All three units get sums in every case, so the orders found tell which units were asked: 150
    // for the firm, or 100 and 50 for the departments.
    lines(QStringLiteral("firm"), {{dod, 150.0}});
    lines(QStringLiteral("dept:1"), {{dod, 100.0}});
    lines(QStringLiteral("dept:2"), {{dod, 50.0}});
    ASSERT_TRUE(generate(6, {dod}, c.perDepartment));
    EXPECT_EQ(builds, c.builds);
    const QList<QVariantMap> rows = orders(june);
    // Has to stop the test on a difference, because the loop indexes the expected lists by row.
    ASSERT_EQ(rows.size(), c.sums.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(s(rows[i][QStringLiteral("MoreInfo")]), c.moreInfo[i]);
        EXPECT_DOUBLE_EQ(rows[i][QStringLiteral("SUMA")].toDouble(), c.sums[i]);
        // Generated orders have kind 1, unlike the default of 9 for an order entered by hand.
        EXPECT_EQ(rows[i][QStringLiteral("Vid")].toInt(), 1);
        EXPECT_EQ(rows[i][QStringLiteral("Generated")].toInt(), 1);
    }
}

// The last case asks for departments where none exist and falls back to a single order for the
// firm. The function at the end names each test after its case; GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatejniUnits,
    testing::Values(UnitCase{"firm", false, true, {"firm"}, {""}, {150.0}},
                    UnitCase{"departments", true, true, {"dept:1", "dept:2"}, {"отдел Цех", "отдел Офис"}, {100.0, 50.0}},
                    UnitCase{"no_departments", true, false, {"firm"}, {""}, {150.0}}),
    [](const auto &info) { return std::string(info.param.name); });

// Owners come after the firm, each with its own build; an owner with the "nov" flag
// gets no EGN on the income-tax order only.
TEST_F(PlatejniGenerate, OwnersGetTheirOrdersAndTheNewOwnerNoEgnOnIncomeTax)
{
    addRecipient(QStringLiteral("560101"), napBank, ibanNap, QStringLiteral("ЗОВ"), 7);
    // This owner is added first and has the lower number, yet is built last. The expected order
    // follows the EGN, not the number or the name.
    addOwner(june, 1, QStringLiteral("7001011236"), QStringLiteral("Нов Собственик"), true);
    addOwner(june, 2, QStringLiteral("6501011239"), QStringLiteral("Стар Собственик"), false, true);
    lines(QStringLiteral("firm"), {{dod, 300.0}});
    lines(QStringLiteral("owner:7001011236"), {{dod, 20.0}, {QStringLiteral("560101"), 30.0}});
    lines(QStringLiteral("owner:6501011239"), {{dod, 40.0}});
    // Two codes for three units could give six orders, but only four have a sum: one for the firm,
    // one for the second owner and two for the new one.
    ASSERT_TRUE(generate(6, {dod, QStringLiteral("560101")}));
    EXPECT_EQ(builds, (QStringList{"firm", "owner:6501011239", "owner:7001011236"}));
    const QStringList columns{"Paragraph", "SUMA", "Podat_EGN", "ZaduljLice", "Podat_IsLn4"};
    const QList<QVariantMap> rows = orders(june, columns);
    ASSERT_EQ(rows.size(), 4);
    // Joins the five columns with spaces, so an empty column shows as a doubled space.
    // QString::number writes 300.0 as 300.
    auto row = [](const QVariantMap &r) {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(s(r["Paragraph"]), QString::number(r["SUMA"].toDouble()), s(r["Podat_EGN"]), s(r["ZaduljLice"]),
                 s(r["Podat_IsLn4"]));
    };
    // The firm's order has neither an EGN nor a name, which leaves three spaces before the final
    // 0.
    EXPECT_EQ(row(rows[0]), QStringLiteral("111212 300   0"));
    EXPECT_EQ(row(rows[1]), QStringLiteral("111212 40 6501011239 Стар Собственик 1"));
    // The flagged owner keeps the name here but has no EGN; the order for 560101 below has both.
    EXPECT_EQ(row(rows[2]), QStringLiteral("111212 20  Нов Собственик 0"));
    EXPECT_EQ(row(rows[3]), QStringLiteral("560101 30 7001011236 Нов Собственик 0"));
}

// The sums per paragraph, the tax credit and the orders left out.
struct SumCase {
    const char *name;
    QList<std::pair<QString, double>> lines;
    // The sums of the orders that remain, in row order; an empty list means that none is made.
    QList<double> orders;
};

class PlatejniSums : public PlatejniGenerate, public testing::WithParamInterface<SumCase>
{
};

TEST_P(PlatejniSums, SumPerParagraphWithTheTaxCredit)
{
    const SumCase &c = GetParam();
    // Without this recipient the code 560101 would give no order, whatever its sum.
    addRecipient(QStringLiteral("560101"), napBank, ibanNap, QStringLiteral("ЗОВ"), 0);
    lines(QStringLiteral("firm"), c.lines);
    // Generate answers true even in the case where no order is left.
    ASSERT_TRUE(generate(6, {dod, QStringLiteral("560101")}));
    QList<double> sums;
    for (const QVariantMap &row : orders(june))
        sums << row[QStringLiteral("SUMA")].toDouble();
    // The lists are compared exactly, with no tolerance. Added as plain doubles, 100.1 and 200.2
    // give a value just below 300.3 and would not pass.
    EXPECT_EQ(sums, c.orders);
}

// A negative credit is added to the tax: 500 - 120 gives 380, while 100 - 150 gives -50 and the
// order is dropped. A positive credit of 120 leaves 500 as it is. A zero or negative tax does not
// hold back the order of the other code.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatejniSums,
    testing::Values(
        SumCase{"negative_credit_deducted", {{"$ДОД", 500.0}, {"$ДОД_присп", -120.0}}, {380.0}},
        SumCase{"positive_credit_ignored", {{"$ДОД", 500.0}, {"$ДОД_присп", 120.0}}, {500.0}},
        SumCase{"lines_summed_exactly", {{"$ДОД", 100.1}, {"$ДОД", 200.2}, {"560101", 0.01}}, {300.3, 0.01}},
        SumCase{"negative_sum_removed", {{"$ДОД", -10.0}, {"560101", 5.0}}, {5.0}},
        SumCase{"zero_sum_left_out", {{"$ДОД", 0.0}, {"560101", 5.0}}, {5.0}},
        SumCase{"credit_above_tax_removed", {{"$ДОД", 100.0}, {"$ДОД_присп", -150.0}}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The paragraph against the payment-kind code, and the recipient's name, by the date.
struct DateCase {
    const char *name;
    // The date handed to Generate; the month of the orders stays June 2011 in every case.
    QDate date;
    const char *paragraph;
    const char *poluchIme;
};

class PlatejniByDate : public PlatejniGenerate, public testing::WithParamInterface<DateCase>
{
};

TEST_P(PlatejniByDate, ParagraphAndRecipientFollowTheDate)
{
    const DateCase &c = GetParam();
    lines(QStringLiteral("firm"), {{dod, 10.0}});
    ASSERT_TRUE(generate(6, {dod}, false, c.date));
    const QList<QVariantMap> rows = orders(june);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(s(rows[0]["Paragraph"]), QString::fromUtf8(c.paragraph));
    EXPECT_EQ(s(rows[0]["Poluch_Ime"]), QString::fromUtf8(c.poluchIme));
    // An absent date must be stored as NULL and not as some default day.
    EXPECT_EQ(rows[0]["DataPodava"].isNull(), c.date.isNull());
    if (!c.date.isNull())
        EXPECT_EQ(s(rows[0]["DataPodava"]), c.date.toString(Qt::ISODate));
}

// The first two cases lie on both sides of the change: 2 June 2006 still gives the code, 3 June
// gives 111212. No date counts as after the change. The case from 2005 also has the older
// recipient's name, which is no longer used on 2 June 2006.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatejniByDate,
    testing::Values(DateCase{"before_3_june_2006", {2006, 6, 2}, "$ДОД", "ТД на НАП - Пловдив"},
                    DateCase{"on_3_june_2006", {2006, 6, 3}, "111212", "ТД на НАП - Пловдив"},
                    DateCase{"no_date", {}, "111212", "ТД на НАП - Пловдив"},
                    DateCase{"in_2005", {2005, 12, 31}, "$ДОД", "ФРЦ - РУСО"}),
    [](const auto &info) { return std::string(info.param.name); });

// The payer's fields from the first bank flagged as the payer, "x" read as empty.
struct PayerCase {
    const char *name;
    // When false, no bank flagged as the payer's is added, and the four texts below are not used.
    bool payer;
    const char *ime, *klon, *iban, *bic;
    const char *expected; // Podat_Banka|Podat_Klon|Podat_IBAN|Podat_BKod|Podat_Adres
};

class PlatejniPayer : public PlatejniFixture, public testing::WithParamInterface<PayerCase>
{
};

TEST_P(PlatejniPayer, PayerFieldsFromTheFirmsBank)
{
    const PayerCase &c = GetParam();
    // This bank is present in every case but is not flagged, so it must not be taken for the
    // payer's.
    const int nap = addBank(false, QStringLiteral("БНБ"), QStringLiteral("Централно"), QStringLiteral("BNBGBGSF"));
    // The case lists the IBAN before the BIC, while addBank takes the BIC first.
    if (c.payer)
        addBank(true, QString::fromUtf8(c.ime), QString::fromUtf8(c.klon), QString::fromUtf8(c.bic), QString::fromUtf8(c.iban));
    addRecipient(dod, nap, ibanNap);
    lines(QStringLiteral("firm"), {{dod, 10.0}});
    ASSERT_TRUE(platejni(2011, 6)->Generate({dod}, QStringLiteral("Пловдив"), false, QDate(2011, 7, 1)));
    const QList<QVariantMap> rows = orders(june);
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap &r = rows[0];
    EXPECT_EQ(QStringList({s(r["Podat_Banka"]), s(r["Podat_Klon"]), s(r["Podat_IBAN"]), s(r["Podat_BKod"]),
                           s(r["Podat_Adres"])})
                  .join(QLatin1Char('|')),
              QString::fromUtf8(c.expected));
}

// The third case has a BIC but no IBAN, and the expected BIC is empty too: it is written only
// together with an IBAN. Without a payer's bank all five fields stay empty, the address included,
// and the order is still made.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatejniPayer,
    testing::Values(
        PayerCase{"full", true, "ДСК", "Пловдив", "BG44UNCR70001512345678", "STSABGSF",
                  "ДСК|Пловдив|BG44UNCR70001512345678|STSABGSF|ул. Първа 1"},
        PayerCase{"x_marks", true, "x", "x", "BG44UNCR70001512345678", "x", "||BG44UNCR70001512345678||ул. Първа 1"},
        PayerCase{"no_iban_no_bic", true, "ДСК", "Пловдив", "", "STSABGSF", "ДСК|Пловдив|||ул. Първа 1"},
        PayerCase{"no_payer_bank", false, "", "", "", "", "||||"}),
    [](const auto &info) { return std::string(info.param.name); });

// The recipient's name, bank, BIN, IBAN and BIC; no order for a recipient without a
// bank row, and the orders in the order of the chosen codes.
TEST_F(PlatejniGenerate, RecipientFieldsAndCodesWithoutABankLeftOut)
{
    // The branch is only spaces, so the recipient's bank must be the bare name, without the dash
    // that joins name and branch in the second row.
    const int obb = addBank(false, QStringLiteral("ОББ"), QStringLiteral("  "), QStringLiteral("UBBSBGSF"));
    // The empty IBAN here leaves the recipient's BIC empty as well, although the bank has one.
    addRecipient(QStringLiteral("560101"), obb, QString(), QStringLiteral("ЗОВ"), 0, 0, QStringLiteral("BIN2"));
    // No bank has the id 999, so this code gives no order in spite of its sum of 30.
    addRecipient(QStringLiteral("550101"), 999, ibanNap);
    lines(QStringLiteral("firm"), {{dod, 10.0}, {QStringLiteral("560101"), 20.0}, {QStringLiteral("550101"), 30.0}});
    // The codes are chosen in another order than the sums were given in; the rows must follow the
    // choice, 560101 before the income tax.
    ASSERT_TRUE(generate(6, {QStringLiteral("560101"), QStringLiteral("550101"), dod}));
    const QList<QVariantMap> rows = orders(june);
    ASSERT_EQ(rows.size(), 2);
    auto row = [](const QVariantMap &r) {
        return QStringList({s(r["Paragraph"]), s(r["Poluch_Ime"]), s(r["Poluch_Banka"]), s(r["Poluch_BIN"]),
                            s(r["Poluch_IBAN"]), s(r["Poluch_BKod"]), s(r["MiastoPodava"])})
            .join(QLatin1Char('|'));
    };
    EXPECT_EQ(row(rows[0]), QStringLiteral("560101|ТД на НАП - Пловдив|ОББ|BIN2|||Пловдив"));
    EXPECT_EQ(row(rows[1]),
              QStringLiteral("111212|ТД на НАП - Пловдив|БНБ - Централно|BIN1|BG80BNBG96611020345678|BNBGBGSF|Пловдив"));
}

// The town of the recipient's name is the place when the firm has no branch town.
TEST_F(PlatejniGenerate, RecipientTownFallsBackToThePlace)
{
    TFirmaInfo firma;
    // The firm's data are read, changed in one field and saved whole, so the other fields keep
    // their values.
    op().GetFirmaInfo(firma);
    firma.FRCPodrazdel.clear();
    op().SaveFirmaInfo(firma);
    lines(QStringLiteral("firm"), {{dod, 10.0}});
    auto p = platejni(2011, 6);
    ASSERT_TRUE(p->Generate({dod}, QStringLiteral("Русе"), false, QDate(2011, 7, 1)));
    // With value(0) an empty result gives an empty map and a failed comparison, not an index out
    // of range. The name begins with ТП here, and with ТД when there is a branch town.
    EXPECT_EQ(s(orders(june).value(0)["Poluch_Ime"]), QStringLiteral("ТП на НАП - Русе"));
}

// The grounds of payment: the recipient's title without a rate, the payment group's
// title, or the rate with three decimals and the title.
TEST_F(PlatejniGenerate, GroundsOfPaymentInTheirThreeForms)
{
    addRecipient(QStringLiteral("560101"), napBank, ibanNap, QStringLiteral("ЗОВ от работодателя"), 7);
    addRecipient(QStringLiteral("560402"), napBank, ibanNap, QStringLiteral("ЗОВ върху обезщетенията"), 18, 0);
    addRecipient(QStringLiteral("100109"), napBank, ibanNap, QStringLiteral("ЗОВ двете части"), 7, 2);
    // Differs from the recipient above only in its code, yet the expected rates are 4.800 and
    // 8.000, so the rate depends on the code too.
    addRecipient(QStringLiteral("100110"), napBank, ibanNap, QStringLiteral("ЗОВ двете части"), 7, 2);
    lines(QStringLiteral("firm"), {{dod, 1.0}, {QStringLiteral("560101"), 1.0}, {QStringLiteral("560402"), 1.0},
                                   {QStringLiteral("100109"), 1.0}, {QStringLiteral("100110"), 1.0}});
    ASSERT_TRUE(generate(6, {dod, QStringLiteral("560101"), QStringLiteral("560402"), QStringLiteral("100109"),
                             QStringLiteral("100110")}));
    QStringList grounds;
    for (const QVariantMap &row : orders(june))
        grounds << s(row["Osnovanie"]);
    // The second order has the short group title and not the longer title its recipient was given.
    // The first has its recipient's own title with no rate before it.
    EXPECT_EQ(grounds, (QStringList{"ДОД за тр. и служ. правоотн.", "ЗОВ", "8.000%-ЗОВ върху обезщетенията",
                                    "4.800%-ЗОВ двете части", "8.000%-ЗОВ двете части"}));
}

// A refused order rolls the whole generation back: the month's orders are as before,
// the check's warning is shown and the generation answers false.
TEST_F(PlatejniGenerate, RefusedOrderLeavesTheStoredOrdersAsTheyWere)
{
    lines(QStringLiteral("firm"), {{dod, 10.0}, {QStringLiteral("560101"), 5.0}});
    // Only the income tax is generated at first; the sum for 560101 waits for its recipient.
    ASSERT_TRUE(generate(6, {dod}));
    const QStringList before = wholeTable();
    ASSERT_EQ(before.size(), 1);
    // The last digit is 9 in place of 8, so the check digits no longer fit.
    addRecipient(QStringLiteral("560101"), napBank, QStringLiteral("BG80BNBG96611020345679"));
    sink.clear();
    // The income-tax order comes first and passes its checks. The rollback therefore has to undo
    // this new order as well as the removal of the old one.
    EXPECT_FALSE(generate(6, {dod, QStringLiteral("560101")}));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Сметката на получателя е грешна")});
    EXPECT_EQ(wholeTable(), before);
}

// Any other error rolls back too and reaches the caller.
TEST_F(PlatejniGenerate, FailedBuildLeavesTheStoredOrdersAsTheyWere)
{
    lines(QStringLiteral("firm"), {{dod, 10.0}});
    ASSERT_TRUE(generate(6, {dod}));
    const QStringList before = wholeTable();
    auto p = platejni(2011, 6);
    // Replaces the fixture's builder, so that the error rises while the sums are being computed
    // and not from a check of an order.
    p->SetSobstBuilder([](int, int, const TSobstScope &) { throw EQdException(QStringLiteral("build failed")); });
    EXPECT_THROW(p->Generate({dod}, QStringLiteral("Пловдив"), false, QDate()), EQdException);
    EXPECT_EQ(wholeTable(), before);
    // The open dataset has to agree with the table after the rollback and still show its one
    // order.
    EXPECT_EQ(p->Orders().recordCount(), 1);
}

// Hand-made orders: last month's come into a month without orders, dated this month;
// a later generation keeps the month's hand-made orders and replaces the generated.
TEST_F(PlatejniGenerate, HandMadeOrdersAreCarriedOnceAndKept)
{
    lines(QStringLiteral("firm"), {{dod, 10.0}});
    ASSERT_TRUE(generate(5, {dod}));
    {
        // The scope ends this object before June is generated, so June finds the hand-made order
        // in the table alone.
        auto p = platejni(2011, 5);
        DataSet &o = p->Orders();
        o.append();
        // This flag is what marks the order as made by hand, and so decides that it is carried
        // over and kept.
        o.fieldByName(QStringLiteral("Generated")).setAsBoolean(false);
        o.fieldByName(QStringLiteral("Osnovanie")).setAsString(QStringLiteral("Наем"));
        o.fieldByName(QStringLiteral("SUMA")).setAsFloat(99.5);
        o.post();
    }
    ASSERT_TRUE(generate(6, {dod}));
    const QStringList columns{"Generated", "Osnovanie", "SUMA", "Per_BegDate", "Per_EndDate", "Vid"};
    QList<QVariantMap> rows = orders(june, columns);
    ASSERT_EQ(rows.size(), 2);
    // The generated order is stored first and the carried one after it.
    EXPECT_EQ(rows[0]["Generated"].toInt(), 1);
    EXPECT_EQ(rows[1]["Generated"].toInt(), 0);
    EXPECT_EQ(s(rows[1]["Osnovanie"]), QStringLiteral("Наем"));
    EXPECT_DOUBLE_EQ(rows[1]["SUMA"].toDouble(), 99.5);
    // The period is moved to the new month, while the grounds and the sum stay as they were in
    // May.
    EXPECT_EQ(s(rows[1]["Per_BegDate"]), QStringLiteral("2011-06-01"));
    EXPECT_EQ(s(rows[1]["Per_EndDate"]), QStringLiteral("2011-06-30"));
    EXPECT_EQ(rows[1]["Vid"].toInt(), 9);

    // The new text tells the June copy from the order in May: if May's were carried over again,
    // the old text would come back.
    db().exec(QStringLiteral("update dolmPlatejni set Osnovanie = 'Наем юни' where Generated = 0 and Godina_Mesec = ?"),
              {MonthKey(june)});
    // The sum goes from 10 to 12, so a generated order that was left in place would be noticed.
    lines(QStringLiteral("firm"), {{dod, 12.0}});
    ASSERT_TRUE(generate(6, {dod}));
    rows = orders(june, columns);
    ASSERT_EQ(rows.size(), 2);
    // The hand-made order is first now, because it kept its row while the generated one was
    // deleted and inserted after it.
    EXPECT_EQ(s(rows[0]["Osnovanie"]), QStringLiteral("Наем юни"));
    EXPECT_DOUBLE_EQ(rows[1]["SUMA"].toDouble(), 12.0);
    // May still has its two orders: the hand-made one was copied, not moved.
    EXPECT_EQ(orders(may).size(), 2);
}

// The progress window of generation.
TEST_F(PlatejniGenerate, ShowsItsProgress)
{
    // Has to exist before Generate runs, so that the progress window is made by it and recorded.
    RecordingWaitingFormFactory factory;
    lines(QStringLiteral("firm"), {{dod, 10.0}});
    ASSERT_TRUE(generate(6, {dod}));
    ASSERT_EQ(factory.windows().size(), 1u);
    const auto &window = *factory.windows()[0];
    EXPECT_EQ(window.title, QStringLiteral("Генериране..."));
    EXPECT_TRUE(window.shown);
    // The window must be gone by the time Generate has returned.
    EXPECT_FALSE(window.alive);
    // One status for the computing of the sums, then one for each code; a single code was chosen.
    EXPECT_EQ(window.statuses, (QStringList{"Пресмятане сумите по параграфи", "$ДОД"}));
}

// The defaults of a new order, and the payer of the firm's own bank when the form
// installs it.
TEST_F(PlatejniGenerate, NewOrderDefaultsAndThePayersBank)
{
    auto p = platejni(2011, 6);
    // The function runs during append, so it has to be set before the new order is begun.
    p->SetAfterNewOrder([this](DataSet &order) { FillPayerFromOwnBank(db(), order); });
    DataSet &o = p->Orders();
    o.append();
    auto v = [&o](const char *name) { return o.fieldByName(QString::fromLatin1(name)).asString(); };
    EXPECT_EQ(o.fieldByName(QStringLiteral("Godina_Mesec")).asDate(), june);
    EXPECT_EQ(o.fieldByName(QStringLiteral("Per_BegDate")).asDate(), june);
    EXPECT_EQ(o.fieldByName(QStringLiteral("Per_EndDate")).asDate(), QDate(2011, 6, 30));
    EXPECT_EQ(o.fieldByName(QStringLiteral("Vid")).asInteger(), 9);
    EXPECT_EQ(v("Poluch_Ime"), QStringLiteral("ФРЦ - РУСО"));
    EXPECT_FALSE(o.fieldByName(QStringLiteral("Generated")).asBoolean());
    EXPECT_EQ(v("Podat_Banka"), QStringLiteral("Банка ДСК"));
    EXPECT_EQ(v("Podat_Klon"), QStringLiteral("Пловдив"));
    EXPECT_EQ(v("Podat_BKod"), QStringLiteral("STSABGSF"));
    EXPECT_EQ(v("Podat_IBAN"), ibanFirm);
    EXPECT_EQ(v("Podat_Adres"), QStringLiteral("ул. Първа 1"));
    // An order with nothing but its defaults and the payer's fields passes the checks, even though
    // no sum was entered.
    o.post();
    EXPECT_TRUE(TPlatejni::Exists(db(), 2011, 6));
    // The neighbouring month shows that the question is asked by month and not of the whole table.
    EXPECT_FALSE(TPlatejni::Exists(db(), 2011, 7));
}

// The checks before an order is stored, in order; a refused order stays in edit.
struct CheckCase {
    const char *name;
    int vid;
    const char *podatIban, *podatBic, *poluchIban, *poluchBic;
    // The message of the first check that fails; the later checks must not add theirs.
    const char *message;
};

class PlatejniChecks : public PlatejniFixture, public testing::WithParamInterface<CheckCase>
{
};

TEST_P(PlatejniChecks, RefuseInOrderAndKeepTheOrderInEdit)
{
    const CheckCase &c = GetParam();
    auto p = platejni(2011, 6);
    DataSet &o = p->Orders();
    o.append();
    o.fieldByName(QStringLiteral("Generated")).setAsBoolean(false);
    o.fieldByName(QStringLiteral("Vid")).setAsInteger(c.vid);
    o.fieldByName(QStringLiteral("Podat_IBAN")).setAsString(QString::fromUtf8(c.podatIban));
    o.fieldByName(QStringLiteral("Podat_BKod")).setAsString(QString::fromUtf8(c.podatBic));
    o.fieldByName(QStringLiteral("Poluch_IBAN")).setAsString(QString::fromUtf8(c.poluchIban));
    o.fieldByName(QStringLiteral("Poluch_BKod")).setAsString(QString::fromUtf8(c.poluchBic));
    // The two kinds of refusal differ: a zero kind raises an exception that carries the message
    // and shows nothing, while the other checks show the message themselves and raise EAbort.
    if (c.vid == 0) {
        try {
            o.post();
            // ADD_FAILURE does not leave the test, so the state of the order is still checked
            // below.
            ADD_FAILURE() << "no refusal";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        EXPECT_TRUE(sink.texts().isEmpty());
    } else {
        EXPECT_THROW(o.post(), EAbort);
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
    }
    // The refused order must stay open for correction, and the table must not contain it.
    EXPECT_EQ(o.state(), TDataSetState::Insert);
    EXPECT_FALSE(TPlatejni::Exists(db(), 2011, 6));
}

// The order of the checks is the kind, the payer's IBAN and BIC, then the receiver's. Early cases
// also have odd values in later fields, so a check made out of turn would give another message.
// Empty payer's fields pass, as the receiver_iban case shows. The refused BICs have six and nine
// characters, while the one with eight is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatejniChecks,
    testing::Values(
        CheckCase{"vid_zero", 0, "BG00", "X", "BG00", "X", "Задайте вид на платежното"},
        CheckCase{"payer_iban", 9, "BG81BNBG96611020345678", "X", "BG00", "X", "Сметката на подателя е грешна"},
        CheckCase{"payer_bic", 9, "BG80BNBG96611020345678", "BNBGBG", "BG00", "X", "Невалиден BIC на банката на подателя"},
        CheckCase{"receiver_iban", 9, "", "", "BG81BNBG96611020345678", "X", "Сметката на получателя е грешна"},
        CheckCase{"receiver_bic", 9, "", "BNBGBGSF", "BG80BNBG96611020345678", "BNBGBGSF0",
                  "Невалиден BIC на банката на получателя"}),
    [](const auto &info) { return std::string(info.param.name); });

// Printing hands over the current order or every order of the month; nothing for a
// month without orders.
TEST_F(PlatejniGenerate, PrintHandsOverTheCurrentOrAllOrders)
{
    auto p = platejni(2011, 6);
    QList<QList<int>> printed;
    p->SetPrinter([&printed](TPlatejni &, const QList<int> &ids) { printed << ids; });
    // The month has no orders yet, so the printer must not be called, not even with an empty list.
    p->Print();
    EXPECT_TRUE(printed.isEmpty());
    addRecipient(QStringLiteral("560101"), napBank, ibanNap);
    lines(QStringLiteral("firm"), {{dod, 10.0}, {QStringLiteral("560101"), 5.0}});
    ASSERT_TRUE(p->Generate({dod, QStringLiteral("560101")}, QStringLiteral("Пловдив"), false, QDate()));
    // The ids are read from the table, so the expected lists do not rest on the dataset being
    // tested.
    QSqlQuery q = db().exec(QStringLiteral("select ID from dolmPlatejni order by ID"));
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    ASSERT_EQ(ids.size(), 2);
    // Moves to the second order, so that printing the current one cannot be mistaken for printing
    // the first.
    p->Orders().last();
    p->SetPrintAll(0);
    p->Print();
    p->SetPrintAll(1);
    p->Print();
    // Two entries for three calls of Print: the current order with 0, every order with 1, and none
    // from the call on the empty month.
    EXPECT_EQ(printed, (QList<QList<int>>{{ids[1]}, ids}));
}

} // namespace
