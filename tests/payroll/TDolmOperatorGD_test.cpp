/*
 * Runs CalcGDMonths on contracts stored by small insert helpers and checks the monthly parts it
 * writes and the totals it sets in the contract row. A test stores the month data, performer,
 * contract and parts first and then opens the contract as a live DataSet for the operator. Part
 * results are read back from dolmGDMesec, while the totals stay in the open row until post()
 * stores them. Single parts are covered by a table, contracts of several parts by tests of their
 * own. The failure tests compare whole-table snapshots from contents() to show that nothing was
 * half written.
 */
#include <memory>
#include <string>
#include <vector>

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "EQdException.h"
#include "OperatorFixture.h"
#include "QStringPrinter.h"
#include "Transaction.h"

namespace {

// Valid EGNs of persons born on 1 January 1970 and 1958.
const QString s_born1970 = QStringLiteral("7001011234");
const QString s_born1958 = QStringLiteral("5801011230");

// A performer, a contract of his and its monthly parts, made by small builders.
class GDMonthsTest : public OperatorFixture
{
public:
    struct Performer
    {
        // The defaults describe the plain case, so addPerformer({}) gives a performer born in 1970
        // who pays all contributions.
        QString egn = s_born1970;
        // In the table 0 and 1 give the same amounts; 2 takes SocOs and DZPO to zero and leaves
        // ZOV, 28.80 on an income of 900.
        int typeOsig = 0;
        // When set, the birth date comes from dataRazdane and not from egn: 1955 gives the rates
        // of those born before 1960 although egn is "0", and 1980 gives the later ones with a null
        // egn.
        bool isLn4 = false;
        QDate dataRazdane;
    };

    struct Contract
    {
        // Unique only within a year: openContract needs the year as well, and one test keeps a
        // contract 1 in both 2010 and 2011.
        int nomer = 1;
        QDate data = QDate(2011, 3, 10);
        // The part of this month takes the advance tax of the whole contract; if no part falls in
        // it, no tax is taken.
        QDate dataKrai = QDate(2011, 3, 31);
        // Percentage of recognised expenses, deducted before insurance and tax: 10 turns 1000 into
        // 900, 25 turns 1333.33 into 999.9975.
        double pct = 10;
        double sumaDogovor = 1000;
        double obl4ast = 1000;
    };

    struct Part
    {
        // First day of the month. It stays the first member so that Pt{QDate(...)} sets the month
        // alone and leaves the other defaults.
        QDate month = QDate(2011, 3, 1);
        double sumaMesec = 1000;
        // Income already insured elsewhere in the month; it uses up the monthly maximum before
        // this contract does.
        double drugOsigDohod = 0;
        // Makes contributions due even when the insurable income stays under the minimum wage.
        bool imaDrDohodi = false;
        double dobrOsig = 0;
    };

protected:

    // Returns the ID that addContract takes as izpID. An unset dataRazdane is stored as NULL and
    // not as an empty string.
    int addPerformer(const Performer &p)
    {
        db().exec(QStringLiteral("insert into dolmNom (Type, Ime, EGN, IsLN4, DataRazdane, TypeOsig) "
                                 "values (1, 'Петър', ?, ?, ?, ?)"),
                  {p.egn, p.isLn4, p.dataRazdane.isValid() ? QVariant(p.dataRazdane.toString(Qt::ISODate)) : QVariant(),
                   p.typeOsig});
        // Has to follow the insert directly: another insert on the connection in between would
        // change the value.
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    // Stores the start date in both Data and Godina_mesec and takes Godina from its year. The
    // total columns are left out, so the totals a test finds come from the computation. izpID is
    // not checked here, which lets a test refer to a performer who does not exist.
    void addContract(const Contract &c, int izpID)
    {
        db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme, "
                                 "DataKrai, Proc_Priznati, SumaDogovor, Obl_4ast) "
                                 "values (?, ?, ?, ?, 'София', ?, 'Петър', ?, ?, ?, ?)"),
                  {c.data.year(), c.nomer, c.data.toString(Qt::ISODate), c.data.toString(Qt::ISODate), izpID,
                   c.dataKrai.toString(QStringLiteral("yyyy-MM-dd 00:00:00")), c.pct, c.sumaDogovor, c.obl4ast});
    }

    // The part is tied to its contract by dogID, which is the contract's Nomer, together with
    // godina, the contract's year. That year can differ from the year of the month: the January
    // 2011 part of a December 2010 contract is stored under 2010.
    void addPart(int dogID, int godina, const Part &p)
    {
        db().exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, SumaMesec, "
                                 "DrugOsigDohod, ImaDrDohodi, DobrOsig) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {p.month.toString(Qt::ISODate), dogID, godina, p.month.month(), p.sumaMesec, p.drugOsigDohod,
                   p.imaDrDohodi, p.dobrOsig});
    }

    // Month data with the minimum wage of 270 for the months of 2010 and 2011.
    void addMonths()
    {
        // Covers 24 months, so the contract that runs from December 2010 into January 2011 finds
        // data for both of its years.
        for (QDate m(2010, 1, 1); m.year() <= 2011; m = m.addMonths(1))
            addMonth(m.year(), m.month(), 0xFFFFF, 270);
    }

    // Gives the caller an open row to pass to CalcGDMonths. Insert the contract before calling
    // this. The count is checked with EXPECT because the ASSERT macros can't be used in a function
    // that returns a value.
    std::unique_ptr<DataSet> openContract(int year, int nomer)
    {
        auto row = std::make_unique<DataSet>(db());
        row->setLiveQuery(QStringLiteral("dolmGD"), QStringLiteral("Godina=? and Nomer=?"), {year, nomer});
        row->open();
        EXPECT_EQ(row->recordCount(), 1);
        return row;
    }

    // Reads one column of a stored part, past any open DataSet. The contract's year is not in the
    // condition, so contracts with the same number in two years must have parts in different
    // months, or the wrong part could be read. The column name is put into the text because SQL
    // can't bind identifiers.
    double part(int dogID, const QDate &month, const char *column)
    {
        return scalar(QStringLiteral("select %1 from dolmGDMesec where DogID=? and Godina_mesec=?")
                          .arg(QLatin1String(column)),
                      {dogID, month.toString(Qt::ISODate)})
            .toDouble();
    }

    // Every row of a table as text, to compare before and after.
    QStringList contents(const QString &table)
    {
        // Rows come in rowid order, so two snapshots can be compared as lists and a test can skip
        // its first parts with mid(). NULL and an empty string both become empty text and can't be
        // told apart.
        QStringList rows;
        QSqlQuery query = db().exec(QStringLiteral("select * from %1 order by rowid").arg(table));
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
};

// ---------------------------------------------------------------------------
// A contract of one monthly part.

struct PartCase
{
    // Becomes part of the test name, so it must be unique in the table and made of letters, digits
    // and underscores. The cases are filled by position: a member moved or inserted here shifts
    // the values of every row.
    const char *name;
    GDMonthsTest::Performer performer;
    GDMonthsTest::Contract contract;
    GDMonthsTest::Part part;
    double otherContract; // insurable income of another contract of the performer in the month
    // From here on the members are expected results. This one is the part less recognised
    // expenses, cut to what other income leaves of the maximum: 1000 - 100 = 900, but with 1500
    // insured elsewhere 2000 - 1500 = 500, and with 2000 or 2500 it is 0, not negative.
    double osigDohod;
    // Tells whether the month's insurable income is under the minimum wage of 270, other contracts
    // included: 180 alone sets it, 180 + 100 = 280 from another contract clears it. Having other
    // income leaves it set although contributions are then due.
    bool podMRZ;
    // Shares of osigDohod rounded to cents: 900 gives 51.30, 19.80 and 28.80. For those born
    // before 1960 the first is 71.10 and the second 0, so the sum stays 99.90.
    double socOs, dzpo, zov;
    // The two differ for a pensioner without social insurance, who still pays health insurance.
    // Under the minimum wage without other income both are false.
    bool vnasqDOO, vnasqZOV;
    // The tax base is the part less expenses and contributions, 900 - 99.90 = 800.10, the tax 10 %
    // of it, 80.01, and the amount received 1000 - 99.90 - 80.01 = 820.09. The base starts from
    // the full 900 even when the maximum cuts osigDohod to 0; the tax is then 90.
    double sumaZaAvans, avansovDanuk, sumaPoluch;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in messages instead
// of the bytes of the struct.
void PrintTo(const PartCase &c, std::ostream *os)
{
    *os << c.name;
}

class GDMonthsOnePart : public GDMonthsTest, public testing::WithParamInterface<PartCase>
{
};

TEST_P(GDMonthsOnePart, ComputesThePartAndTheContractTotals)
{
    const PartCase &c = GetParam();
    addMonths();
    const int izpID = addPerformer(c.performer);
    addContract(c.contract, izpID);
    addPart(c.contract.nomer, 2011, c.part);
    // A second contract of the same performer, with a part in March 2011 like the tested one, so
    // that its income counts towards the same month.
    if (c.otherContract != 0) {
        Contract other;
        other.nomer = 7;
        other.data = QDate(2011, 3, 1);
        addContract(other, izpID);
        addPart(other.nomer, 2011, {});
        // The computation is not run for contract 7, so its insurable income is written directly.
        // DogID=7 keeps the tested part out of the update.
        db().exec(QStringLiteral("update dolmGDMesec set OsigDohod=? where DogID=7"), {c.otherContract});
    }
    auto contract = openContract(2011, c.contract.nomer);

    op().CalcGDMonths(*contract);

    const QDate m = c.part.month;
    const int dog = c.contract.nomer;
    EXPECT_DOUBLE_EQ(part(dog, m, "OsigDohod"), c.osigDohod);
    EXPECT_EQ(part(dog, m, "PodMRZ") != 0, c.podMRZ);
    EXPECT_DOUBLE_EQ(part(dog, m, "SocOs"), c.socOs);
    EXPECT_DOUBLE_EQ(part(dog, m, "DZPO"), c.dzpo);
    EXPECT_DOUBLE_EQ(part(dog, m, "ZOV"), c.zov);
    EXPECT_EQ(part(dog, m, "VnasqDOO") != 0, c.vnasqDOO);
    EXPECT_EQ(part(dog, m, "VnasqZOV") != 0, c.vnasqZOV);
    EXPECT_DOUBLE_EQ(part(dog, m, "SumaZaAvans"), c.sumaZaAvans);
    EXPECT_DOUBLE_EQ(part(dog, m, "AvansovDanuk"), c.avansovDanuk);
    EXPECT_DOUBLE_EQ(part(dog, m, "SumaPoluch"), c.sumaPoluch);

    // The contract row is left in edit with the totals of its one part.
    EXPECT_EQ(contract->state(), TDataSetState::Edit);
    // The contract has not been posted, so its totals are read from the open row and not from
    // dolmGD.
    const auto total = [&](const char *name) { return contract->fieldByName(QString::fromLatin1(name)).asFloat(); };
    EXPECT_DOUBLE_EQ(total("OsigDohod"), c.osigDohod);
    EXPECT_DOUBLE_EQ(total("SocOs"), c.socOs);
    EXPECT_DOUBLE_EQ(total("DZPO"), c.dzpo);
    EXPECT_DOUBLE_EQ(total("ZOV"), c.zov);
    EXPECT_DOUBLE_EQ(total("SumaZaAvans"), c.sumaZaAvans);
    EXPECT_DOUBLE_EQ(total("AvansovDanuk"), c.avansovDanuk);
    EXPECT_DOUBLE_EQ(total("SumaPoluch"), c.sumaPoluch);
    EXPECT_EQ(contract->fieldByName(QStringLiteral("Godina_mesec")).asDate(), c.contract.data);
    EXPECT_TRUE(sink.messages().empty());
}

using P = GDMonthsTest::Performer;
using C = GDMonthsTest::Contract;
using Pt = GDMonthsTest::Part;

P performer(const QString &egn, int typeOsig = 0)
{
    P p;
    p.egn = egn;
    p.typeOsig = typeOsig;
    return p;
}

// suma has to repeat the amount given to contractOf when that isn't 1000; nothing here ties the
// part to the contract sum.
Pt otherIncome(double drug, bool imaDr, double suma = 1000)
{
    Pt p;
    p.sumaMesec = suma;
    p.drugOsigDohod = drug;
    p.imaDrDohodi = imaDr;
    return p;
}

// Sets the contract sum and obl4ast to the same value. The parts are stored separately and keep
// their own amounts.
C contractOf(double suma, double pct = 10)
{
    C c;
    c.sumaDogovor = suma;
    c.obl4ast = suma;
    c.pct = pct;
    return c;
}

// 2011: the performer's shares 5.7 % (7.9 % born before 1960) social insurance,
// 2.2 % (0) universal pension fund, 3.2 % health; advance tax 10 %; maximum insurable
// income 2000; the minimum wage of the month data 270.
INSTANTIATE_TEST_SUITE_P(
    Table, GDMonthsOnePart,
    testing::Values(
        PartCase{"insured_for_all_risks", P{}, C{}, Pt{}, 0, 900, false, 51.30, 19.80, 28.80, true, true, 800.10,
                 80.01, 820.09},
        PartCase{"pensioner_with_social_insurance", performer(s_born1970, 1), C{}, Pt{}, 0, 900, false, 51.30,
                 19.80, 28.80, true, true, 800.10, 80.01, 820.09},
        PartCase{"pensioner_without_social_insurance", performer(s_born1970, 2), C{}, Pt{}, 0, 900, false, 0, 0, 28.80,
                 false, true, 871.20, 87.12, 884.08},
        PartCase{"born_before_1960", performer(s_born1958), C{}, Pt{}, 0, 900, false, 71.10, 0, 28.80, true, true,
                 800.10, 80.01, 820.09},
        PartCase{"foreigner_takes_the_given_birth_date", P{QStringLiteral("0"), 0, true, QDate(1955, 6, 1)}, C{},
                 Pt{}, 0, 900, false, 71.10, 0, 28.80, true, true, 800.10, 80.01, 820.09},
        PartCase{"foreigner_born_later", P{QString(), 0, true, QDate(1980, 6, 1)}, C{}, Pt{}, 0, 900, false, 51.30,
                 19.80, 28.80, true, true, 800.10, 80.01, 820.09},
        PartCase{"below_the_minimum_wage", P{}, contractOf(200), otherIncome(0, false, 200), 0, 180, true, 0, 0, 0,
                 false, false, 180, 18, 182},
        PartCase{"below_the_minimum_wage_with_other_income", P{}, contractOf(200), otherIncome(0, true, 200), 0, 180,
                 true, 10.26, 3.96, 5.76, true, true, 160.02, 16.00, 164.02},
        PartCase{"below_the_minimum_wage_with_other_income_no_social_insurance", performer(s_born1970, 2),
                 contractOf(200), otherIncome(0, true, 200), 0, 180, true, 0, 0, 0, false, false, 180, 18, 182},
        PartCase{"other_contracts_lift_it_above_the_minimum", P{}, contractOf(200), otherIncome(0, false, 200), 100,
                 180, false, 10.26, 3.96, 5.76, true, true, 160.02, 16.00, 164.02},
        PartCase{"other_insured_income_at_the_maximum", P{}, C{}, otherIncome(2000, false), 0, 0, true, 0, 0, 0,
                 false, false, 900, 90, 910},
        PartCase{"other_insured_income_above_the_maximum", P{}, C{}, otherIncome(2500, true), 0, 0, true, 0, 0, 0,
                 false, false, 900, 90, 910},
        PartCase{"other_insured_income_leaves_part_of_the_maximum", P{}, C{}, otherIncome(1500, false), 0, 500, false,
                 28.50, 11.00, 16.00, true, true, 844.50, 84.45, 860.05},
        // Only the contributions and the tax are rounded to cents.
        PartCase{"amounts_kept_at_four_decimals", P{}, contractOf(1333.33, 25), otherIncome(0, false, 1333.33), 0,
                 999.9975, false, 57.00, 22.00, 32.00, true, true, 888.9975, 88.90, 1133.43}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Contracts of several parts.

TEST_F(GDMonthsTest, TheLastMonthCarriesTheWholeAdvanceTax)
{
    addMonths();
    const int izpID = addPerformer({});
    C c = contractOf(3000);
    c.dataKrai = QDate(2011, 5, 20);
    addContract(c, izpID);
    Pt p;
    // Three parts of 1000 make up the 3000. Their DobrOsig values 10, 0 and 5 add up to 15 in the
    // contract but don't lower the tax base.
    for (const auto &[month, dobr] : {std::pair{3, 10.0}, std::pair{4, 0.0}, std::pair{5, 5.0}}) {
        p.month = QDate(2011, month, 1);
        p.dobrOsig = dobr;
        addPart(1, 2011, p);
    }
    auto contract = openContract(2011, 1);

    op().CalcGDMonths(*contract);
    // Writes the totals from the open row to dolmGD, where stored() below reads them.
    contract->post();

    for (int month : {3, 4}) {
        SCOPED_TRACE(month);
        EXPECT_DOUBLE_EQ(part(1, QDate(2011, month, 1), "SumaZaAvans"), 0);
        EXPECT_DOUBLE_EQ(part(1, QDate(2011, month, 1), "AvansovDanuk"), 0);
        // 1000 less contributions of 99.90, as no tax is taken in these months.
        EXPECT_DOUBLE_EQ(part(1, QDate(2011, month, 1), "SumaPoluch"), 900.10);
    }
    // 3000 - 300 recognised - 3 x 99.90 contributions.
    EXPECT_DOUBLE_EQ(part(1, QDate(2011, 5, 1), "SumaZaAvans"), 2400.30);
    EXPECT_DOUBLE_EQ(part(1, QDate(2011, 5, 1), "AvansovDanuk"), 240.03);
    // 1000 - 99.90 - 240.03: the last part bears the tax on all three.
    EXPECT_DOUBLE_EQ(part(1, QDate(2011, 5, 1), "SumaPoluch"), 660.07);

    const auto stored = [&](const char *column) {
        return scalar(QStringLiteral("select %1 from dolmGD where Nomer=1").arg(QLatin1String(column))).toDouble();
    };
    EXPECT_DOUBLE_EQ(stored("OsigDohod"), 2700);
    EXPECT_DOUBLE_EQ(stored("SocOs"), 153.90);
    EXPECT_DOUBLE_EQ(stored("DZPO"), 59.40);
    EXPECT_DOUBLE_EQ(stored("ZOV"), 86.40);
    EXPECT_DOUBLE_EQ(stored("DobrOsig"), 15);
    EXPECT_DOUBLE_EQ(stored("SumaZaAvans"), 2400.30);
    EXPECT_DOUBLE_EQ(stored("AvansovDanuk"), 240.03);
    // Equals the three parts added up, 900.10 + 900.10 + 660.07.
    EXPECT_DOUBLE_EQ(stored("SumaPoluch"), 2460.27);
}

TEST_F(GDMonthsTest, PartsWithoutTheEndMonthTakeNoAdvanceTax)
{
    addMonths();
    C c = contractOf(2000);
    // The contract ends in June but has parts for March and April only, so no part is the one that
    // takes the tax.
    c.dataKrai = QDate(2011, 6, 30);
    addContract(c, addPerformer({}));
    addPart(1, 2011, Pt{QDate(2011, 3, 1)});
    addPart(1, 2011, Pt{QDate(2011, 4, 1)});
    auto contract = openContract(2011, 1);

    op().CalcGDMonths(*contract);

    EXPECT_DOUBLE_EQ(part(1, QDate(2011, 3, 1), "AvansovDanuk"), 0);
    EXPECT_DOUBLE_EQ(part(1, QDate(2011, 4, 1), "AvansovDanuk"), 0);
    EXPECT_DOUBLE_EQ(contract->fieldByName(QStringLiteral("SumaZaAvans")).asFloat(), 0);
    EXPECT_DOUBLE_EQ(contract->fieldByName(QStringLiteral("SumaPoluch")).asFloat(), 2 * 900.10);
}

TEST_F(GDMonthsTest, AContractIntoTheNewYearTakesItsFirstMonthsRates)
{
    addMonths();
    const int izpID = addPerformer({});
    C c = contractOf(2000);
    c.data = QDate(2010, 12, 10);
    c.dataKrai = QDate(2011, 1, 20);
    addContract(c, izpID);
    addPart(1, 2010, Pt{QDate(2010, 12, 1)});
    addPart(1, 2010, Pt{QDate(2011, 1, 1)});
    // Contract 1 of 2011 is another contract.
    C next = contractOf(1000);
    next.data = QDate(2011, 2, 1);
    addContract(next, izpID);
    addPart(1, 2011, Pt{QDate(2011, 2, 1)});
    // The first two rows are the parts of the 2010 contract, which will change; the snapshot keeps
    // the rest. This relies on the parts of 2010 being inserted first.
    const QStringList otherPart = contents(QStringLiteral("dolmGDMesec")).mid(2);
    auto contract = openContract(2010, 1);
    // Godina_mesec is not the start date yet.
    contract->fieldByName(QStringLiteral("Godina_mesec")).setAsDate(QDate(2011, 1, 1));

    op().CalcGDMonths(*contract);

    EXPECT_EQ(contract->fieldByName(QStringLiteral("Godina_mesec")).asDate(), QDate(2010, 12, 10));
    EXPECT_EQ(contract->fieldByName(QStringLiteral("Godina")).asInteger(), 2010);
    // December 2010's share of social insurance, 4.9 %, in January 2011 too.
    for (const QDate &m : {QDate(2010, 12, 1), QDate(2011, 1, 1)}) {
        SCOPED_TRACE(m.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(part(1, m, "SocOs"), 44.10);
        EXPECT_DOUBLE_EQ(part(1, m, "DZPO"), 19.80);
        EXPECT_DOUBLE_EQ(part(1, m, "ZOV"), 28.80);
    }
    EXPECT_DOUBLE_EQ(part(1, QDate(2010, 12, 1), "AvansovDanuk"), 0);
    // 2000 - 200 recognised - 2 x 92.70 contributions.
    EXPECT_DOUBLE_EQ(part(1, QDate(2011, 1, 1), "SumaZaAvans"), 1614.60);
    EXPECT_DOUBLE_EQ(part(1, QDate(2011, 1, 1), "AvansovDanuk"), 161.46);
    // 1000 - 92.70 - 161.46, with the tax of both months taken in January.
    EXPECT_DOUBLE_EQ(part(1, QDate(2011, 1, 1), "SumaPoluch"), 745.84);
    EXPECT_EQ(contents(QStringLiteral("dolmGDMesec")).mid(2), otherPart) << "2011's contract 1 is not touched";
}

// ---------------------------------------------------------------------------
// Failures.

struct BadPerformerCase
{
    const char *name;
    // False stores the contract with performer ID 99, which no test row has; the expected message
    // then ends without an EGN.
    bool performerExists;
    const char *message;
};

void PrintTo(const BadPerformerCase &c, std::ostream *os)
{
    *os << c.name;
}

class GDMonthsBadPerformer : public GDMonthsTest, public testing::WithParamInterface<BadPerformerCase>
{
};

TEST_P(GDMonthsBadPerformer, RaisesBeforeAnyPartChanges)
{
    const BadPerformerCase &c = GetParam();
    addMonths();
    // 7513011234 encodes no date (month 13).
    const int izpID = c.performerExists ? addPerformer(performer(QStringLiteral("7513011234"))) : 99;
    addContract(C{}, izpID);
    addPart(1, 2011, Pt{});
    // Taken after the inserts and before the computation, so that any part written before the
    // exception would show as a difference.
    const QStringList parts = contents(QStringLiteral("dolmGDMesec"));
    const QStringList contracts = contents(QStringLiteral("dolmGD"));
    auto contract = openContract(2011, 1);

    try {
        op().CalcGDMonths(*contract);
        FAIL() << "no exception";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(contents(QStringLiteral("dolmGDMesec")), parts);
    EXPECT_EQ(contents(QStringLiteral("dolmGD")), contracts);
    // The row is left in edit but was not posted, which is why dolmGD still matches its snapshot.
    EXPECT_EQ(contract->state(), TDataSetState::Edit);
    EXPECT_EQ(contract->fieldByName(QStringLiteral("Godina")).asInteger(), 2011);
}

INSTANTIATE_TEST_SUITE_P(Table, GDMonthsBadPerformer,
                         testing::Values(BadPerformerCase{"invalid_egn", true, "Невалидно ЕГН: 7513011234"},
                                         BadPerformerCase{"no_such_performer", false, "Невалидно ЕГН: "}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(GDMonthsTest, APostRefusedAfterTheComputationLeavesThePartsUnchanged)
{
    addMonths();
    addContract(C{}, addPerformer({}));
    addPart(1, 2011, Pt{QDate(2011, 3, 1)});
    addPart(1, 2011, Pt{QDate(2011, 4, 1)});
    const QStringList parts = contents(QStringLiteral("dolmGDMesec"));
    const QStringList contracts = contents(QStringLiteral("dolmGD"));
    auto contract = openContract(2011, 1);
    bool refuse = true;
    // Runs the computation inside post(), so the part updates and the contract row fall into the
    // one transaction around it. The exception comes after the parts are computed, the point at
    // which they would be left changed without a rollback.
    contract->onBeforePost([&](DataSet &row) {
        op().CalcGDMonths(row);
        if (refuse)
            throw EQdException(QStringLiteral("отказан запис"));
    });
    // A pending change of the contract itself: after the refused post the stored sum must still be
    // 1000.
    contract->fieldByName(QStringLiteral("SumaDogovor")).setAsFloat(2000);

    EXPECT_THROW(RunInTransaction(db(), [&] { contract->post(); }), EQdException);
    EXPECT_EQ(contents(QStringLiteral("dolmGDMesec")), parts);
    EXPECT_EQ(contents(QStringLiteral("dolmGD")), contracts);
    EXPECT_EQ(contract->state(), TDataSetState::Edit);

    // Accepted, the parts and the contract row are written together.
    refuse = false;
    // The same row is posted again without reopening, since the refusal left it in edit. The
    // handler computes the parts anew, and 2 x 51.30 gives the stored 102.60.
    RunInTransaction(db(), [&] { contract->post(); });
    EXPECT_DOUBLE_EQ(part(1, QDate(2011, 3, 1), "SocOs"), 51.30);
    EXPECT_DOUBLE_EQ(part(1, QDate(2011, 4, 1), "SocOs"), 51.30);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select SocOs from dolmGD where Nomer=1")).toDouble(), 102.60);
}

TEST_F(GDMonthsTest, APartThatCannotBeWrittenUndoesTheOthers)
{
    addMonths();
    addContract(C{}, addPerformer({}));
    addPart(1, 2011, Pt{QDate(2011, 3, 1)});
    addPart(1, 2011, Pt{QDate(2011, 4, 1)});
    const QStringList parts = contents(QStringLiteral("dolmGDMesec"));
    // Refuses the April part and lets March through. In SQLite raise(abort) backs out just the
    // failing statement, so a March update already made would stay unless the computation undid
    // it. The comparison works on text because addPart stores the month as an ISO date.
    db().exec(QStringLiteral("create trigger refuse_april before update on dolmGDMesec "
                             "when new.Godina_mesec = '2011-04-01' begin select raise(abort, 'refused'); end"));
    auto contract = openContract(2011, 1);

    // Called without RunInTransaction, so the undoing has to come from CalcGDMonths itself.
    EXPECT_ANY_THROW(op().CalcGDMonths(*contract));
    EXPECT_EQ(contents(QStringLiteral("dolmGDMesec")), parts);
}

} // namespace
