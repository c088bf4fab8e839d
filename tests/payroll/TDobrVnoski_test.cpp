/*
 * Checks how the four kinds of voluntary contributions pass between a payroll row and a
 * TDobrVnoski array, and how they are calculated and summed. InitDobrVnoski gives the entries
 * their names and groups, ReadDobrVnoski uses those names to find the columns, so it needs an
 * initialised array, and WriteDobrVnoski puts the values back. CalcDobrVnoski works on the row
 * itself, without an array from the caller. Both writers leave the row in the Edit state, and the
 * caller posts or cancels. The summing functions need no database and are tested on arrays alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QDate>
#include <QStringList>

#include "Currency.h"
#include "DataField.h"
#include "DataSet.h"
#include "FirmFolderFixture.h"
#include "TDobrVnoski.h"

namespace {

// The order is that of the entries after InitDobrVnoski, so index i means the same kind here and
// in the array. A column's name is one of these with a suffix, such as DobrPens_Percent.
const QStringList s_names = {QStringLiteral("DobrPens"), QStringLiteral("DobrZdrav"),
                             QStringLiteral("DobrBezrab"), QStringLiteral("DobrZhivot")};
const QStringList s_suffixes = {QStringLiteral("_Percent"), QStringLiteral("_Percent2"),
                                QStringLiteral("_PrediDOD"), QStringLiteral("_SledDOD"),
                                QStringLiteral("_OtRabot")};

Currency leva(int whole)
{
    return Currency::fromInt(whole);
}

Currency money(const char *text)
{
    // A text that isn't an amount marks the test as failed and gives 0, so the test runs on. An
    // ASSERT can't be used here, as it needs a function that returns void.
    const std::optional<Currency> value = Currency::parse(QString::fromLatin1(text));
    if (!value)
        ADD_FAILURE() << "not an amount: " << text;
    return value.value_or(Currency());
}

// A firm folder with one payroll row of January 2010, open in a live dataset.
class DobrVnoskiRowTest : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because it provides the folder's database that the dataset is
        // opened on.
        FirmFolderFixture::SetUp();
        row = std::make_unique<DataSet>(db());
        // The folder already holds the version row (nomer 0).
        row->setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("nomer = ?"), {1});
        row->open();
        ASSERT_TRUE(row->isEmpty());
        row->append();
        row->fieldByName(QStringLiteral("godina_mesec")).setAsDate(QDate(2010, 1, 1));
        row->fieldByName(QStringLiteral("nomer")).setAsInteger(1);
        row->fieldByName(QStringLiteral("ime")).setAsString(QStringLiteral("Лице"));
        row->fieldByName(QStringLiteral("Vid")).setAsInteger(2);
        row->fieldByName(QStringLiteral("EGN")).setAsString(QStringLiteral("7501010000"));
        // The voluntary contribution columns are not set, so they are NULL at the start of a test.
        // Posting leaves the row in the Browse state.
        row->post();
    }

    void TearDown() override
    {
        // The dataset uses the folder's database, so it has to go before the base takes the folder
        // down.
        row.reset();
        FirmFolderFixture::TearDown();
    }

    DataField &f(const QString &name) { return row->fieldByName(name); }

    // Reopens the dataset so that its values come from the table.
    void reread()
    {
        row->close();
        row->open();
        ASSERT_EQ(row->recordCount(), 1);
    }

    // Holds the one record added by SetUp, which is also the current one, so tests can edit it
    // without moving to it.
    std::unique_ptr<DataSet> row;
};

TEST(DobrVnoski, InitGivesTheFourKindsInOrderWithZeros)
{
    TDobrVnoski dobr;
    // Three entries get stale values, so the checks below show that InitDobrVnoski resets an array
    // in use and doesn't just fill a new one.
    dobr[1].Name = QStringLiteral("стар");
    dobr[2].Percent = 7;
    dobr[3].OtRabot = leva(9);
    InitDobrVnoski(dobr);

    struct Expected {
        const char *name;
        const char *title;
        int group;
    };
    const Expected expected[] = {
        {"DobrPens", "Доброволно пенсионно осиг.", 1},
        {"DobrZdrav", "Доброволно здравно осиг.", 2},
        {"DobrBezrab", "Доброволно осиг. за безраб.", 1},
        {"DobrZhivot", "Застраховка \"Живот\"", 2},
    };
    for (std::size_t i = 0; i < dobr.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(dobr[i].Name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(dobr[i].Title, QString::fromUtf8(expected[i].title));
        EXPECT_EQ(dobr[i].ReliefGroup, expected[i].group);
        EXPECT_EQ(dobr[i].Percent, 0);
        EXPECT_EQ(dobr[i].Percent2, 0);
        EXPECT_EQ(dobr[i].PrediDOD, Currency());
        EXPECT_EQ(dobr[i].SledDOD, Currency());
        EXPECT_EQ(dobr[i].OtRabot, Currency());
    }
}

TEST_F(DobrVnoskiRowTest, NullColumnsReadAsZero)
{
    TDobrVnoski dobr;
    InitDobrVnoski(dobr);
    // Values other than 0 are put in first: reading a NULL has to overwrite them with 0, not skip
    // the entry.
    dobr[0].Percent = 5;
    dobr[3].OtRabot = leva(6);
    ReadDobrVnoski(*row, dobr);
    for (const TDobrVnoska &k : dobr) {
        SCOPED_TRACE(k.Name.toStdString());
        EXPECT_EQ(k.Percent, 0);
        EXPECT_EQ(k.Percent2, 0);
        EXPECT_EQ(k.PrediDOD, Currency());
        EXPECT_EQ(k.SledDOD, Currency());
        EXPECT_EQ(k.OtRabot, Currency());
    }
}

// Every one of the twenty values distinct, so a swapped column or kind shows.
TEST_F(DobrVnoskiRowTest, RoundTripRowArrayRow)
{
    TDobrVnoski dobr;
    InitDobrVnoski(dobr);
    for (int i = 0; i < 4; ++i) {
        dobr[i].Percent = 1.25 + i;
        dobr[i].Percent2 = 10.5 + i;
        dobr[i].PrediDOD = money("100.01") + leva(i);
        dobr[i].SledDOD = money("200.02") + leva(i);
        dobr[i].OtRabot = money("300.03") + leva(i);
    }
    // WriteDobrVnoski has to open the edit by itself, so the test makes sure that the row isn't in
    // the Edit state already.
    ASSERT_EQ(row->state(), TDataSetState::Browse);
    WriteDobrVnoski(*row, dobr);
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    // Written by column name: each column holds its own kind's own value.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(s_names[i].toStdString());
        EXPECT_EQ(f(s_names[i] + "_Percent").asFloat(), 1.25 + i);
        EXPECT_EQ(f(s_names[i] + "_Percent2").asFloat(), 10.5 + i);
        EXPECT_EQ(f(s_names[i] + "_PrediDOD").asFloat(), 100.01 + i);
        EXPECT_EQ(f(s_names[i] + "_SledDOD").asFloat(), 200.02 + i);
        EXPECT_EQ(f(s_names[i] + "_OtRabot").asFloat(), 300.03 + i);
    }
    row->post();
    // Without reopening, the values could come from the dataset's memory, and a loss in the table
    // would go unseen.
    reread();

    TDobrVnoski back;
    // The names must be in place before reading, since they select the columns.
    InitDobrVnoski(back);
    ReadDobrVnoski(*row, back);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(s_names[i].toStdString());
        EXPECT_EQ(back[i].Name, dobr[i].Name);
        EXPECT_EQ(back[i].ReliefGroup, dobr[i].ReliefGroup);
        EXPECT_EQ(back[i].Percent, dobr[i].Percent);
        EXPECT_EQ(back[i].Percent2, dobr[i].Percent2);
        EXPECT_EQ(back[i].PrediDOD, dobr[i].PrediDOD);
        EXPECT_EQ(back[i].SledDOD, dobr[i].SledDOD);
        EXPECT_EQ(back[i].OtRabot, dobr[i].OtRabot);
    }

    // Writing the array read back changes nothing.
    WriteDobrVnoski(*row, back);
    row->post();
    reread();
    TDobrVnoski again;
    InitDobrVnoski(again);
    ReadDobrVnoski(*row, again);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(again[i].PrediDOD, dobr[i].PrediDOD);
        EXPECT_EQ(again[i].OtRabot, dobr[i].OtRabot);
    }
}

// The amounts come into the array as the nearest 1/10,000, half away from zero;
// the percentages as they are stored.
TEST_F(DobrVnoskiRowTest, AmountsAreReadAtFourDecimals)
{
    row->edit();
    f("DobrPens_Percent").setAsFloat(1.23456);
    f("DobrPens_PrediDOD").setAsFloat(12.34375); // exact in binary: a true tie
    // This half has no exact binary form, unlike the one above, and still has to round away from
    // zero to -0.0001.
    f("DobrPens_SledDOD").setAsFloat(-0.00005);
    f("DobrPens_OtRabot").setAsFloat(7.00004);
    row->post();

    TDobrVnoski dobr;
    InitDobrVnoski(dobr);
    ReadDobrVnoski(*row, dobr);
    EXPECT_EQ(dobr[0].Percent, 1.23456);
    EXPECT_EQ(dobr[0].PrediDOD, money("12.3438"));
    EXPECT_EQ(dobr[0].SledDOD, money("-0.0001"));
    EXPECT_EQ(dobr[0].OtRabot, leva(7));
}

// Reading goes by the names held in the array, not by position.
TEST_F(DobrVnoskiRowTest, ReadUsesTheEntrysOwnName)
{
    row->edit();
    f("DobrZhivot_Percent").setAsFloat(3.5);
    f("DobrPens_Percent").setAsFloat(1.5);
    row->post();

    TDobrVnoski dobr;
    InitDobrVnoski(dobr);
    // The names move along with the entries, so the first entry now has to read the DobrZhivot
    // columns.
    std::swap(dobr[0], dobr[3]);
    ReadDobrVnoski(*row, dobr);
    EXPECT_EQ(dobr[0].Name, QStringLiteral("DobrZhivot"));
    EXPECT_EQ(dobr[0].Percent, 3.5);
    EXPECT_EQ(dobr[3].Percent, 1.5);
}

// One calculation on the base vsitschko less normPrizRazh: 1200 less 200 at 10 % gives 100. For a
// tie, 1000.20 at 12.5 % is 125.025 and gives 125.03, while 1000.19 gives 125.02375 and so 125.02.
// A base below 0 keeps its sign: 500 less 1000 at 10 % gives -50.
struct CalcCase {
    const char *name;
    double vsitschko;
    double normPrizRazh;
    double percent;
    double expected;
};

// The product percent / 100 x (Vsitschko - NormPrizRazh), rounded to cents half away
// from zero. The ties are values whose binary form lies just below the half.
const CalcCase s_calcCases[] = {
    {"all percentages 0", 1234.56, 0, 0, 0},
    {"12.5 % of 1000.10", 1000.10, 0, 12.5, 125.01},
    {"the normative expenses come off the base", 1200, 200, 10, 100},
    {"tie 2.675 rounds up", 2.675, 0, 100, 2.68},
    {"tie 1.005 rounds up", 2.01, 0, 50, 1.01},
    {"tie 0.005 rounds up", 0.05, 0, 10, 0.01},
    {"tie 125.025 rounds up", 1000.20, 0, 12.5, 125.03},
    {"below a tie rounds down", 1000.19, 0, 12.5, 125.02},
    {"negative base is not clamped", 500, 1000, 10, -50},
    {"negative tie rounds away from zero", 0, 2.675, 100, -2.68},
    {"negative tie 125.025", 0, 1000.20, 12.5, -125.03},
    {"negative base below a tie", 100, 1100.19, 12.5, -125.02},
    {"fractional percent", 1537.33, 0, 3.3, 50.73},
};

TEST_F(DobrVnoskiRowTest, CalcWritesTheRoundedWithheldAmounts)
{
    int n = 0;
    for (const CalcCase &c : s_calcCases) {
        SCOPED_TRACE(c.name);
        // The case's percentage goes to "_Percent" of one kind and "_Percent2" of the
        // next; all others are 0. Every withheld column starts with a stale value.
        const int before = n % 4;
        // The two columns belong to different kinds, and the turn moves on with each case: the
        // first case uses kinds 0 and 1, the fourth kinds 3 and 0. Mixing up kinds or the two
        // percentages therefore shows.
        const int after = (n + 1) % 4;
        ++n;
        row->edit();
        f("Vsitschko").setAsFloat(c.vsitschko);
        f("NormPrizRazh").setAsFloat(c.normPrizRazh);
        for (int i = 0; i < 4; ++i) {
            f(s_names[i] + "_Percent").setAsFloat(i == before ? c.percent : 0);
            f(s_names[i] + "_Percent2").setAsFloat(i == after ? c.percent : 0);
            // The stale amounts make a percentage of 0 count as well: CalcDobrVnoski has to write
            // 0 there and not skip the column.
            f(s_names[i] + "_PrediDOD").setAsFloat(999.99);
            f(s_names[i] + "_SledDOD").setAsFloat(888.88);
            f(s_names[i] + "_OtRabot").setAsFloat(77.7 + i);
        }
        // Posting first puts the stale values into the table and the row into Browse, so the Edit
        // state after the calculation comes from CalcDobrVnoski.
        row->post();
        ASSERT_EQ(row->state(), TDataSetState::Browse);

        CalcDobrVnoski(*row);
        EXPECT_EQ(row->state(), TDataSetState::Edit);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(s_names[i].toStdString());
            // The calculated amounts are compared with a few units of rounding allowed; the
            // columns that must stay as they are get an exact comparison below.
            EXPECT_DOUBLE_EQ(f(s_names[i] + "_PrediDOD").asFloat(), i == before ? c.expected : 0);
            EXPECT_DOUBLE_EQ(f(s_names[i] + "_SledDOD").asFloat(), i == after ? c.expected : 0);
            // Percentages and the employer's amount are left as they are.
            EXPECT_EQ(f(s_names[i] + "_Percent").asFloat(), i == before ? c.percent : 0);
            EXPECT_EQ(f(s_names[i] + "_Percent2").asFloat(), i == after ? c.percent : 0);
            EXPECT_EQ(f(s_names[i] + "_OtRabot").asFloat(), 77.7 + i);
        }
        EXPECT_EQ(f("Vsitschko").asFloat(), c.vsitschko);
        EXPECT_EQ(f("NormPrizRazh").asFloat(), c.normPrizRazh);

        // Not posted: the table still holds the stale amounts.
        row->cancel();
        EXPECT_EQ(f("DobrPens_PrediDOD").asFloat(), 999.99);
    }
}

// No relief limit: percentages above 10 per group are withheld in full.
TEST_F(DobrVnoskiRowTest, CalcAppliesNoReliefLimit)
{
    row->edit();
    f("Vsitschko").setAsFloat(1000);
    f("DobrPens_Percent").setAsFloat(8);
    f("DobrBezrab_Percent").setAsFloat(7);
    // The row is already in the Edit state here, and the calculation uses the values just set,
    // though they aren't posted yet.
    CalcDobrVnoski(*row);
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    // Both kinds are in group 1 and make 15 % together, yet 80 and 70 are withheld in full on the
    // base of 1000.
    EXPECT_DOUBLE_EQ(f("DobrPens_PrediDOD").asFloat(), 80);
    EXPECT_DOUBLE_EQ(f("DobrBezrab_PrediDOD").asFloat(), 70);
    row->post();
    reread();
    EXPECT_DOUBLE_EQ(f("DobrBezrab_PrediDOD").asFloat(), 70);

    TDobrVnoski dobr;
    InitDobrVnoski(dobr);
    ReadDobrVnoski(*row, dobr);
    EXPECT_DOUBLE_EQ(DobrReliefPercent(dobr), 15);
    // Selector 1 adds up group 1: 80 + 70 = 150.
    EXPECT_EQ(DobrPrediDODOf(dobr, 1), leva(150));
}

// Percentages and amounts as distinct powers of two, so every sum names its terms.
TDobrVnoski sampleKinds()
{
    TDobrVnoski dobr;
    InitDobrVnoski(dobr);
    for (int i = 0; i < 4; ++i) {
        dobr[i].Percent = 1 << i;           // 1, 2, 4, 8
        dobr[i].Percent2 = 16 << i;         // 16, 32, 64, 128
        dobr[i].PrediDOD = leva(10 * (1 << i)); // 10, 20, 40, 80
        // These amounts are far above the largest PrediDOD sum of 150, so one added by mistake
        // stands out.
        dobr[i].SledDOD = leva(1000);
        dobr[i].OtRabot = leva(1000);
    }
    return dobr;
}

TEST(DobrVnoski, SumDobrPercentByGroup)
{
    struct Case {
        const char *name;
        // The position of the kind to leave out, counted from 1; 0 leaves none out.
        int skip;
        // The index is the relief group. With nothing skipped, group 1 gets 1 + 4 = 5 and group 2
        // gets 2 + 8 = 10.
        TDobrGroupSums expected;
    };
    const Case cases[] = {
        {"skip none", 0, {0, 5, 10, 0, 0, 0, 0}},
        {"skip pension", 1, {0, 4, 10, 0, 0, 0, 0}},
        {"skip health", 2, {0, 5, 8, 0, 0, 0, 0}},
        {"skip unemployment: group 1 is the pension alone", 3, {0, 1, 10, 0, 0, 0, 0}},
        {"skip life", 4, {0, 5, 2, 0, 0, 0, 0}},
        {"a position beyond the four skips none", 5, {0, 5, 10, 0, 0, 0, 0}},
    };
    const TDobrVnoski dobr = sampleKinds();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDobrGroupSums sums;
        // The -1 values show that the function sets the whole array, groups without a kind
        // included, and doesn't add to what was there.
        sums.fill(-1);
        SumDobrPercentByGroup(dobr, sums, c.skip);
        EXPECT_EQ(sums, c.expected);
    }

    // Groups other than 1 and 2 are summed as well.
    TDobrVnoski regrouped = sampleKinds();
    // The second kind's 2 % moves to index 0 and the fourth's 8 % to index 6, the last of the
    // array. Groups 1 and 2 keep 1 + 4 = 5 and nothing.
    regrouped[1].ReliefGroup = 0;
    regrouped[3].ReliefGroup = 6;
    TDobrGroupSums sums;
    SumDobrPercentByGroup(regrouped, sums, 0);
    EXPECT_EQ(sums, (TDobrGroupSums{2, 5, 0, 0, 0, 0, 8}));
}

TEST(DobrVnoski, DobrPrediDODOfSelectors)
{
    struct Case {
        const char *name;
        // 0 takes everything, 1 and 2 choose a relief group, and 3 to 6 choose a single kind.
        // Higher values match no kind and give 0, up to 255, the largest value that fits the
        // parameter's cast.
        int selector;
        int expected;
    };
    const Case cases[] = {
        {"0: all four", 0, 150},
        {"1: pension and unemployment", 1, 50},
        {"2: health and life", 2, 100},
        {"3: pension", 3, 10},
        {"4: health", 4, 20},
        {"5: unemployment", 5, 40},
        {"6: life", 6, 80},
        {"7: a group no kind has", 7, 0},
        {"255: a group no kind has", 255, 0},
    };
    const TDobrVnoski dobr = sampleKinds();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DobrPrediDODOf(dobr, std::uint8_t(c.selector)), leva(c.expected));
    }

    // Selectors 3..6 find the kind by its name wherever it stands; 0 sums all four
    // whatever their groups.
    TDobrVnoski moved = sampleKinds();
    std::swap(moved[0], moved[2]);
    // With this kind out of group 2, selector 2 is left with the 80 of the fourth kind, while
    // selector 0 still counts it and gives 150.
    moved[1].ReliefGroup = 0;
    EXPECT_EQ(DobrPrediDODOf(moved, 3), leva(10));
    EXPECT_EQ(DobrPrediDODOf(moved, 5), leva(40));
    EXPECT_EQ(DobrPrediDODOf(moved, 0), leva(150));
    EXPECT_EQ(DobrPrediDODOf(moved, 2), leva(80));

    TDobrVnoski unnamed = sampleKinds();
    // A kind that can't be found by its name gives 0, although its amount of 80 is still in the
    // array.
    unnamed[3].Name.clear();
    EXPECT_EQ(DobrPrediDODOf(unnamed, 6), Currency());
}

TEST(DobrVnoski, ReliefAndTotalPercent)
{
    const TDobrVnoski dobr = sampleKinds();
    EXPECT_EQ(DobrReliefPercent(dobr), 15);
    // The total takes in both percentages: 15 from Percent and 16 + 32 + 64 + 128 = 240 from
    // Percent2. The relief percent above counts Percent alone.
    EXPECT_EQ(DobrTotalPercent(dobr), 255);

    // The relief percent counts every group, not only 1 and 2.
    TDobrVnoski regrouped = sampleKinds();
    regrouped[1].ReliefGroup = 0;
    regrouped[3].ReliefGroup = 6;
    EXPECT_EQ(DobrReliefPercent(regrouped), 15);

    TDobrVnoski zero;
    InitDobrVnoski(zero);
    EXPECT_EQ(DobrReliefPercent(zero), 0);
    EXPECT_EQ(DobrTotalPercent(zero), 0);
}

} // namespace
