/*
 * Generates the four documents of a civil contract from a seeded payroll database and checks both
 * the HTML and the values behind it. The fixture stores a firm, a performer and a contract with
 * one paid month, and the tests add further rows for their own cases. A document is made by
 * filling a parameter bag with the keys of the contract or the performer and passing it to
 * generate(), which runs the report on the fixture's services. The report puts what it has read
 * and calculated into the same bag, so a test looks there after generating. The rows must
 * therefore be stored before generate() is called, and each run gets a bag of its own. The texts
 * for month lists and percents are checked at the end without a database.
 */
#include <QDate>
#include <QFile>

#include "EQdException.h"
#include "QdAmountWords.h"
#include "GDSprData.h"
#include "ContributionRates.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TGDGodSluzBelSpr.h"
#include "TGDSluzBelSpr.h"
#include "TQdVariantHash.h"
#include "TRate.h"
#include "TSprGD.h"
#include "TSprGDSmetka.h"
#include "VedomostFixture.h"

namespace {

// The bag's value of the name as text; empty when missing.
QString text(const TQdVariantHash &params, const QString &name)
{
    // The box is read only after FindBox has reported success. A missing name and a stored empty
    // text both come back as an empty string, so a test cannot tell them apart here.
    const QVariant *box = nullptr;
    return params.FindBox(name, box) ? box->toString() : QString();
}

// A performer (born 1970) with contract 7/2008 of 1000.00 for February 2008 and the
// firm "Фирма" of "Град" with its identifier, tax office and address.
class GDDocuments : public VedomostFixture
{
protected:
    // The order matters: the base class prepares dataMod and the database, the performer's row
    // gives izpID, and only then can a contract be stored, because addContract writes izpID into
    // its row.
    void SetUp() override
    {
        VedomostFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code would go on to use a data module that may not be there.
        if (HasFatalFailure())
            return;
        // The operator gets its firm captions from firm(), the same source services() uses, so
        // both name the same firm. It is set before engine() is first called, because engine()
        // hands out whichever operator is current.
        dataMod->SetOperator(std::make_unique<TDolmOperator>(dataMod->Db(), [] { return firm(); }));
        TFirmaInfo info;
        info.Bulstat = QStringLiteral("121212123");
        info.DanGrad = QStringLiteral("София");
        info.Adres = QStringLiteral("бул. Витоша 10");
        engine().SaveFirmaInfo(info);
        izpID = addPerformer(QStringLiteral("Петър"));
        addContract(2008, 7, {2008, 2, 1}, {2008, 2, 29}, 1000, 25, 1000);
        addMonth(2008, 7, {2008, 2, 1}, 1000);
    }

    int addPerformer(const QString &ime)
    {
        db().exec(QStringLiteral("insert into dolmNom (Type, Ime, Prezime, Familia, EGN, IsLN4, TypeOsig, aInv, "
                                 "Naseleno, Adres, Li4naK, Li4naKData, Li4naKIzdOt) values (1, ?, 'Иванов', 'Петров', "
                                 "'7001011234', 0, 0, 0, 'София', 'ул. Роза 1', '123456789', '2005-03-04', 'МВР София')"),
                  {ime});
        // SQLite keeps the id of the connection's latest insert, so it has to be read before
        // anything else is inserted.
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    // Only the sum, the percent of recognised expenses, the taxable part, the dates and the
    // subject vary; the insurance, tax and payout amounts are constants and do not follow suma. A
    // test with another sum must not expect those columns to agree with it. The end date is stored
    // with a midnight time, 2008-02-29 00:00:00, while the start date is stored as a plain date.
    void addContract(int godina, int nomer, const QDate &data, const QDate &krai, double suma, double procPriznati,
                     double obl4ast, const QString &predmet = QStringLiteral("Ремонт"))
    {
        db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme, "
                                 "DataKrai, Proc_Priznati, SumaDogovor, Obl_4ast, OsigDohod, SocOs, DZPO, ZOV, "
                                 "SumaZaAvans, AvansovDanuk, SumaPoluch, Predmet) "
                                 "values (?, ?, ?, ?, 'София', ?, 'Петър Иванов Петров', ?, ?, ?, ?, 600, 60, 12, 36, "
                                 "642, 64.2, 827.8, ?)"),
                  {godina, nomer, MonthKey(data), data.toString(Qt::ISODate), izpID,
                   krai.toString(QStringLiteral("yyyy-MM-dd 00:00:00")), procPriznati, suma, obl4ast, predmet});
    }

    // The year and number name the contract, while the month carries its own year, so a contract
    // of 2007 can have a month in January 2008. The other amounts are fixed shares of suma: for
    // 1000 the insurance income is 500 and the advance tax 100. GDAnnual relies on that tenth.
    void addMonth(int godina, int dogID, const QDate &month, double suma)
    {
        db().exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, SumaMesec, Obl_4ast, "
                                 "OsigDohod, SocOs, DZPO, ZOV, AvansovDanuk) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {MonthKey(month), dogID, godina, month.month(), suma, suma, suma / 2, suma / 20, suma / 100,
                   suma / 50, suma / 10});
    }

    static TFirmCaptions firm() { return {QStringLiteral("Фирма"), QStringLiteral("Град")}; }
    TDolmOperator &engine() { return DolmOperatorOf(dataMod->Operator()); }
    TGDSprServices services() { return {db(), engine(), firm()}; }

    // The report lives only for this call. What it leaves in params outlives it, which is why the
    // bag is taken by reference and cannot be a temporary.
    template <class TReport>
    QString generate(TQdVariantHash &params)
    {
        TReport report(services());
        return report.GenerateSpr(params);
    }

    // Holds the integer keys that select a document: year and number for a contract, the month as
    // well for an account, year and performer for the annual note.
    static TQdVariantHash bag(std::initializer_list<std::pair<const char *, int>> values)
    {
        TQdVariantHash params;
        for (const auto &[name, value] : values)
            params.SetInteger(QString::fromLatin1(name), value);
        return params;
    }

    // Stays 0 until SetUp stores the performer; addContract and the annual note's bag both use it.
    int izpID = 0;
};

// Each document has its own bag, so values left by one report cannot fill a gap in the next and
// hide a missing one.
TEST_F(GDDocuments, EachDocumentMatchesItsGoldenFile)
{
    TQdVariantHash contract = bag({{"godina", 2008}, {"nomer", 7}});
    TQdVariantHash note = bag({{"godina", 2008}, {"nomer", 7}});
    TQdVariantHash account = bag({{"godina", 2008}, {"nomer", 7}, {"mesec", 2}});
    TQdVariantHash annual = bag({{"godina", 2008}, {"IzpID", izpID}});
    const auto golden = [](const char *name, const QString &html) {
        expectGolden(QString::fromLatin1(name), html.toUtf8());
    };
    golden("sprgd.htm", generate<TSprGD>(contract));
    golden("sprgdsluzbel.htm", generate<TGDSluzBelSpr>(note));
    golden("sprgdsmetka.htm", generate<TSprGDSmetka>(account));
    golden("sprgdsluzbelgod.htm", generate<TGDGodSluzBelSpr>(annual));
}

TEST_F(GDDocuments, TitlesAndTemplatesAreTheirOwn)
{
    const TSprGD contract(services());
    const TGDSluzBelSpr note(services());
    const TSprGDSmetka account(services());
    const TGDGodSluzBelSpr annual(services());
    EXPECT_EQ(contract.GetTitle(), QStringLiteral("Граждански договор"));
    EXPECT_EQ(contract.ResourceName(), QStringLiteral("SPRGD"));
    EXPECT_EQ(note.GetTitle(), QStringLiteral("Служебна бележка"));
    EXPECT_EQ(note.ResourceName(), QStringLiteral("SPRGDSLUZBEL"));
    EXPECT_EQ(account.GetTitle(), QStringLiteral("Сметка за изплатени суми"));
    EXPECT_EQ(account.ResourceName(), QStringLiteral("SPRGDSMETKA"));
    EXPECT_EQ(annual.GetTitle(), QStringLiteral("Годишна служебна бележка"));
    EXPECT_EQ(annual.ResourceName(), QStringLiteral("SPRGDSLUZBELGOD"));
    // The titles and resource names above are compared one by one; here the four are handled
    // through their common base, which also shows that each resource name leads to a template with
    // content.
    for (const THtmlSpr *report : std::initializer_list<const THtmlSpr *>{&contract, &note, &account, &annual}) {
        EXPECT_TRUE(report->GetHeader().isEmpty());
        EXPECT_TRUE(report->GetFooter().isEmpty());
        EXPECT_FALSE(report->LoadTemplate().isEmpty()) << report->ResourceName().toStdString();
    }
}

// The checked values come from different places: the subject from the contract's row, the identity
// card from the performer's row, the firm's name joined from the two captions of firm(), and the
// sum in words from the contract's 1000.
TEST_F(GDDocuments, ContractBagHoldsTheRowThePerformerAndTheSumInWords)
{
    TQdVariantHash params = bag({{"godina", 2008}, {"nomer", 7}});
    generate<TSprGD>(params);
    EXPECT_EQ(text(params, QStringLiteral("Predmet")), QStringLiteral("Ремонт"));
    EXPECT_EQ(text(params, QStringLiteral("Li4naKIzdOt")), QStringLiteral("МВР София"));
    EXPECT_EQ(params.GetDate(QStringLiteral("Li4naKData")), QDate(2005, 3, 4));
    EXPECT_EQ(text(params, QStringLiteral("vuzlIme")), QStringLiteral("Фирма - Град"));
    EXPECT_EQ(text(params, QStringLiteral("SumaSDumi")), AmountToWords(QStringLiteral("лв."), Currency::fromStorage(1000)));
}

// The first check wants the escaped text in the page. The second looks for the tag together with
// the ampersand, so a bold tag belonging to the template itself would not make it fail.
TEST_F(GDDocuments, AValueWithMarkupIsEscaped)
{
    addContract(2008, 8, {2008, 3, 1}, {2008, 3, 31}, 100, 25, 100, QStringLiteral("Ремонт <b> & боя"));
    TQdVariantHash params = bag({{"godina", 2008}, {"nomer", 8}});
    const QString html = generate<TSprGD>(params);
    EXPECT_TRUE(html.contains(QStringLiteral("Ремонт &lt;b&gt; &amp; боя")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b> &")));
}

// Only contract 7 is stored for 2008, so number 99 finds no row and the report has to raise an
// error.
TEST_F(GDDocuments, UnknownContractRaisesAndNothingIsGenerated)
{
    TQdVariantHash params = bag({{"godina", 2008}, {"nomer", 99}});
    EXPECT_THROW(generate<TSprGD>(params), EQdException);
}

TEST_F(GDDocuments, ServiceNoteTakesTheAdvanceTaxAccountOrPoints)
{
    // An update changes only a row that is already there, so the paragraph $АВАНС must be part of
    // the fixture's data. The same row is deleted further down for the second half of the test.
    db().exec(QStringLiteral("update dolmParagraphs set IBAN=? where Paragraph=?"),
              {QStringLiteral("BG80BNBG96611020345678"), QStringLiteral("$АВАНС")});
    TQdVariantHash withAccount = bag({{"godina", 2008}, {"nomer", 7}});
    generate<TGDSluzBelSpr>(withAccount);
    EXPECT_EQ(text(withAccount, QStringLiteral("IBAN")), QStringLiteral("BG80BNBG96611020345678"));

    db().exec(QStringLiteral("delete from dolmParagraphs where Paragraph=?"), {QStringLiteral("$АВАНС")});
    // A new bag is needed, because the first one still holds the IBAN and would hide that the row
    // is gone. Without the row the note shows 38 points, a place to fill in by hand.
    TQdVariantHash without = bag({{"godina", 2008}, {"nomer", 7}});
    const QString html = generate<TGDSluzBelSpr>(without);
    EXPECT_EQ(text(without, QStringLiteral("IBAN")), QString(38, QLatin1Char('.')));
    EXPECT_TRUE(html.contains(QString(38, QLatin1Char('.'))));
}

// The first three numbers are stored in the contract, the last three are expected in the bag.
// Recognised expenses are suma × proc rounded to cents, the second result is suma less those
// expenses, and the third is obl4ast less the same expenses but not below 0. With 1000, 40 % and
// 300 that gives 400, 600 and, instead of -100, 0.
struct AccountCase {
    const char *name;
    double suma, proc, obl4ast;
    double priznati, bezPriznati, taxable;
};

class GDAccount : public GDDocuments, public testing::WithParamInterface<AccountCase> {};

TEST_P(GDAccount, RowsOneToFour)
{
    // Contract 9 gets no month row, so the figures can come only from the contract's own amounts.
    const AccountCase &c = GetParam();
    addContract(2008, 9, {2008, 4, 1}, {2008, 4, 30}, c.suma, c.proc, c.obl4ast);
    TQdVariantHash params = bag({{"godina", 2008}, {"nomer", 9}, {"mesec", 4}});
    generate<TSprGDSmetka>(params);
    EXPECT_DOUBLE_EQ(params.GetFloat(QStringLiteral("Priznati")), c.priznati);
    EXPECT_DOUBLE_EQ(params.GetFloat(QStringLiteral("SumaBezPriznati")), c.bezPriznati);
    // In the bag Obl_4ast no longer has the value of the column with that name: the first case
    // stores 1000 and reads 750 here.
    EXPECT_DOUBLE_EQ(params.GetFloat(QStringLiteral("Obl_4ast")), c.taxable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GDAccount,
    testing::Values(AccountCase{"quarter", 1000, 25, 1000, 250, 750, 750},
                    // 333.33 × 25 % = 83.3325: down; 0.10 × 25 % = 0.025: half away from zero.
                    AccountCase{"rounds_down", 333.33, 25, 333.33, 83.33, 250, 250},
                    AccountCase{"rounds_half_up", 0.10, 25, 0.10, 0.03, 0.07, 0.07},
                    AccountCase{"taxable_below_expenses", 1000, 40, 300, 400, 600, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GDDocuments, AccountPrintsTheYearsRatesAndTaxPercent)
{
    TQdVariantHash params = bag({{"godina", 2008}, {"nomer", 7}, {"mesec", 2}});
    const QString html = generate<TSprGDSmetka>(params);
    const QString nkid = DolmOperatorOf(dataMod->Operator()).GetFirmaNKID2008(2008);
    // The expected percent is looked up for the same year, month and nkid as the account's and
    // formatted by the same function. A change in the rates therefore does not break the test, but
    // a report that takes another year or kind does.
    const auto share = [&](TRateCode kind) {
        return RatePercentText(ContributionRate(kind | RateCode::Employee, 2008, 2, nkid));
    };
    EXPECT_EQ(text(params, QStringLiteral("proc_SocOs")), share(14));
    EXPECT_EQ(text(params, QStringLiteral("proc_DZPO")), share(6));
    EXPECT_EQ(text(params, QStringLiteral("proc_ZOV")), share(15));
    EXPECT_EQ(text(params, QStringLiteral("proc_Danuk")), QStringLiteral("10"));
    EXPECT_TRUE(html.contains(QStringLiteral("Авансов данък 10 % от ред 7")));
}

// The inputs are the year of the note; expected are the months as text and the sum paid in them.
struct MonthsCase {
    const char *name;
    int year;
    const char *meseci;
    double suma;
};

// Contract 7/2008 (February) plus 1/2007 from December 2007 to January 2008 and 2/2008
// with months in March, April and June 2008.
class GDAnnual : public GDDocuments, public testing::WithParamInterface<MonthsCase>
{
protected:
    // The added contracts belong to the same performer, so the note for 2008 has to gather months
    // from three contracts: 200 from 1/2007, 1000 from 7/2008 and 3 × 20 from 2/2008, which makes
    // 1260. For 2007 only December's 100 remains.
    void SetUp() override
    {
        GDDocuments::SetUp();
        addContract(2007, 1, {2007, 12, 10}, {2008, 1, 20}, 300, 25, 300);
        addMonth(2007, 1, {2007, 12, 1}, 100);
        addMonth(2007, 1, {2008, 1, 1}, 200);
        addContract(2008, 2, {2008, 3, 1}, {2008, 6, 30}, 60, 25, 60);
        for (int month : {3, 4, 6})
            addMonth(2008, 2, {2008, month, 1}, 20);
    }
};

// The year of the month decides and not that of the contract: January 2008 of contract 1/2007
// counts for 2008. The tax is expected as a tenth of the sum because addMonth stores a tenth for
// each month. May has no row and must be absent from the list, although contract 2/2008 runs
// through it.
TEST_P(GDAnnual, NamesTheMonthsPaidInTheYear)
{
    const MonthsCase &c = GetParam();
    TQdVariantHash params = bag({{"godina", c.year}, {"IzpID", izpID}});
    generate<TGDGodSluzBelSpr>(params);
    EXPECT_EQ(text(params, QStringLiteral("Meseci")), QString::fromUtf8(c.meseci));
    EXPECT_DOUBLE_EQ(params.GetFloat(QStringLiteral("SumaDogovor")), c.suma);
    EXPECT_DOUBLE_EQ(params.GetFloat(QStringLiteral("AvansovDanuk")), c.suma / 10);
    EXPECT_EQ(text(params, QStringLiteral("IzpIme")), QStringLiteral("Петър Иванов Петров"));
}

INSTANTIATE_TEST_SUITE_P(
    Years, GDAnnual,
    testing::Values(MonthsCase{"december_of_a_year_crossing_contract", 2007, "декември", 100},
                    MonthsCase{"five_months", 2008, "януари февруари март април и юни", 1260}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GDDocuments, AnnualNoteWithoutMonthsRaisesTheError)
{
    TQdVariantHash params = bag({{"godina", 2009}, {"IzpID", izpID}});
    // The message is compared too, which EXPECT_THROW alone would not do. FAIL makes the test fail
    // when nothing is thrown.
    try {
        generate<TGDGodSluzBelSpr>(params);
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Няма намерени договори за този изпълнител през 2009"));
    }
}

// The months are separated by blanks with no commas, and "и" stands before the last one only when
// there are at least two. Percents are given in thousandths, so 12800 is 12.8, and trailing zeros
// are dropped along with a bare point: 3000 becomes 3.
TEST(GDSprData, MonthListsAndPercentTexts)
{
    EXPECT_EQ(MonthListText({3}), QStringLiteral("март"));
    EXPECT_EQ(MonthListText({3, 4}), QStringLiteral("март и април"));
    EXPECT_EQ(MonthListText({3, 4, 6}), QStringLiteral("март април и юни"));
    EXPECT_EQ(MonthListText({9}), QStringLiteral("септемви"));
    EXPECT_EQ(RatePercentText(TRate::fromThousandthsOfPercent(12800)), QStringLiteral("12.8"));
    EXPECT_EQ(RatePercentText(TRate::fromThousandthsOfPercent(3000)), QStringLiteral("3"));
    EXPECT_EQ(RatePercentText(TRate::fromThousandthsOfPercent(125)), QStringLiteral("0.125"));
}

} // namespace
