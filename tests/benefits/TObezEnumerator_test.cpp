/*
 * Checks how benefit records are selected, created and summed for a payroll row, person, group of
 * kinds and month. The fixture stores records of two benefit kinds and a deduction, some bound to
 * another payroll row, month or person, so that each selection has something to leave out. The
 * enumerator holds the records of its last load, and the calls that only compute kinds or totals
 * empty it. Totals are added at four decimals and rounded to cents in a separate step. Row id 0 in
 * a call means any payroll row, and a record with a null or zero row id is bound to none and
 * counts for every row of its person.
 */
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <QList>

#include <gtest/gtest.h>

#include "BenefitsFixture.h"
#include "Currency.h"
#include "DataSet.h"
#include "EQdException.h"
#include "InternalObezTable.h"
#include "QdDates.h"
#include "TObez.h"
#include "TObezEnumerator.h"
#include "TObezTotals.h"
#include "TObezVid.h"
#include "TObezVidCache.h"

namespace {

const QString s_egn = QStringLiteral("7501011234");
const QString s_otherEgn = QStringLiteral("8002024567");

// A group of benefit totals with its sums as stored.
TObezTotalsGroup totalsGroup(int BrDni, int BrDniRL, double Suma, double SumaRL)
{
    return {BrDni, BrDniRL, Currency::fromStorage(Suma), Currency::fromStorage(SumaRL)};
}

class EnumeratorTest : public BenefitsFixture
{
protected:
    void SetUp() override
    {
        BenefitsFixture::SetUp();
        march = month(2011, 3);
        vedom = addVedom(march, 1, s_egn);
        // A second March row of the same person: records bound to it must not show up when the
        // first row is asked for.
        otherRow = addVedom(march, 2, s_egn);
        KindFlags socOsAndDod;
        socOsAndDod.socOs = true;
        socOsAndDod.sDod = true;
        // Added before the plain kind, and the expected lists rely on its records sorting first.
        // Its two flags send its sums to SocOs and DOD as well as Total, while the plain kind
        // reaches Total alone.
        flagged = addKind(QStringLiteral("СО и ДОД"), 3, socOsAndDod);
        plain = addKind(QStringLiteral("Без флагове"), 3);
        deduction = addDeduction(QStringLiteral("Удръжка"));
    }

    // The order differs from the usual days, employer days, sums: values(5, 100, 20, 2) is 5 days,
    // sum 100, employer sum 20 and 2 employer days. Without a row id the record is bound to no
    // payroll row.
    static Stored values(int brDni, double suma, double sumaRL = 0, int brDniRL = 0,
                         const QVariant &vedomId = QVariant())
    {
        Stored s;
        s.brDni = brDni;
        s.suma = suma;
        s.sumaRL = sumaRL;
        s.brDniRL = brDniRL;
        s.vedomId = vedomId;
        return s;
    }

    // Keeps the order of the load, so comparing the result checks the sorting too.
    static QList<int> ids(const TObezEnumerator &e)
    {
        QList<int> list;
        for (int i = 0; i < e.Count(); ++i)
            list << e.Records(i).GetID();
        return list;
    }

    QDate march;
    int vedom = 0;
    int otherRow = 0;
    int flagged = 0;
    int plain = 0;
    int deduction = 0;
};

TEST_F(EnumeratorTest, LoadsThePersonsRecordsOfTheGroupByKindThenId)
{
    // Stored first, and so with the lowest id, yet expected last because the kind is compared
    // before the id.
    const int plainFirst = addObez(march, s_egn, plain, values(1, 1));
    const int flaggedUnbound = addObez(march, s_egn, flagged, values(2, 2));
    const int flaggedZero = addObez(march, s_egn, flagged, values(3, 3, 0, 0, 0));
    const int flaggedOwn = addObez(march, s_egn, flagged, values(4, 4, 0, 0, vedom));
    // From here on each record misses one condition: another payroll row, a deduction outside
    // group 3, another month, another person.
    addObez(march, s_egn, flagged, values(5, 5, 0, 0, otherRow));
    addObez(march, s_egn, deduction, values(0, 6));
    addObez(month(2011, 4), s_egn, plain, values(7, 7));
    addObez(march, s_otherEgn, plain, values(8, 8));

    DataSet row(db());
    TObezEnumerator e(db(), engine);
    // Set before Load, because the loaded records are expected to carry this data set.
    e.SetVedomDataset(&row);
    e.Load(vedom, s_egn, 3, march);
    EXPECT_EQ(ids(e), (QList<int>{flaggedUnbound, flaggedZero, flaggedOwn, plainFirst}));
    EXPECT_EQ(e.Records(0).VedomDataset(), &row);
    EXPECT_EQ(e.Records(0).GetGodinaMesec(), march);
    EXPECT_EQ(double(e.Records(2).GetSuma()), 4.0);

    // Group 9 holds the deduction. A count of 1 instead of 5 shows that the four earlier records
    // were dropped.
    e.Load(vedom, s_egn, 9, march);
    EXPECT_EQ(e.Count(), 1) << "reloading frees the records of the last load";
    e.Load(vedom, s_egn, 20, march);
    EXPECT_EQ(e.Count(), 0) << "a group without kinds loads nothing";
}

TEST_F(EnumeratorTest, LoadsEveryPersonOfTheMonthAndSkipsOrphans)
{
    // Without this March row the other person's record would be an orphan too, and the load would
    // delete it.
    addVedom(march, 3, s_otherEgn);
    const int mine = addObez(march, s_egn, plain, values(1, 1));
    const int theirs = addObez(march, s_otherEgn, flagged, values(1, 1));
    const int orphan = addObez(march, QStringLiteral("6003035678"), plain, values(1, 1));
    addObez(march, s_egn, deduction, values(0, 6));

    TObezEnumerator e(db(), engine);
    // Neither a row nor a person is given, so the whole month is read. Group 7 leaves the
    // deduction out, and the flagged record comes before the plain one although its id is higher.
    e.Load(0, QString(), 7, march);
    EXPECT_EQ(ids(e), (QList<int>{theirs, mine}));
    EXPECT_FALSE(obezExists(orphan)) << "its load deleted the record without a payroll row";
    EXPECT_EQ(e.Records(0).GetEGN(), s_otherEgn);
}

// The internal kinds of a load are found without loading: those of the records Load
// loads, with the same orphans deleted.
TEST_F(EnumeratorTest, InternalVidsAreThoseOfTheLoadedRecords)
{
    const QString noRow = QStringLiteral("6003035678");
    addObez(march, s_egn, plain, values(1, 1, 0, 0, vedom));
    addObez(march, s_egn, flagged, values(2, 2, 0, 0, otherRow));
    addObez(march, s_egn, deduction, values(0, 6));
    const int orphan = addObez(march, noRow, plain, values(1, 1));
    // The person has a March row but none in April, so this record is an orphan only through its
    // month.
    const int aprilOrphan = addObez(month(2011, 4), s_egn, flagged, values(7, 7));

    struct Case {
        const char *name;
        int vedomId;
        QString egn;
        ObezGroup group;
        QDate month;
        std::set<int> kinds;
        // 0 if the case deletes nothing.
        int deleted; // the orphan it deletes
    };
    // The cases share one database and each orphan can be deleted only once, so no earlier case
    // may select the orphan of a later one. The April orphan is reached by the last case, which
    // gives no month.
    const Case cases[] = {
        {"the row", vedom, s_egn, 3, march, {3}, 0},
        {"the deductions", vedom, s_egn, ObezGroups::Deductions, march, {ObezInternal::Udrujka}, 0},
        {"a group without kinds", vedom, s_egn, 20, march, {}, 0},
        {"an orphan", 0, noRow, 3, march, {}, orphan},
        {"any month", 0, s_egn, ObezGroups::All, EmptyDate(), {3, ObezInternal::Udrujka}, aprilOrphan},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TObezEnumerator e(db(), engine);
        // Fills the enumerator first; otherwise the count of 0 checked below would prove nothing.
        e.Load(0, s_egn, 3, march);
        // Counted after that load, so the difference is due to InternalVidsOf alone.
        const int before = obezCount();
        EXPECT_EQ(e.InternalVidsOf(c.vedomId, c.egn, c.group, c.month), c.kinds);
        EXPECT_EQ(e.Count(), 0) << "the loaded records are freed";
        EXPECT_EQ(obezCount(), before - (c.deleted != 0 ? 1 : 0));
        if (c.deleted != 0)
            EXPECT_FALSE(obezExists(c.deleted));
        // The real load is the reference. The set folds several records of one internal kind into
        // one entry, as InternalVidsOf does.
        e.Load(c.vedomId, c.egn, c.group, c.month);
        std::set<int> loaded;
        for (int i = 0; i < e.Count(); ++i)
            loaded.insert(e.Records(i).Vid()->GetInternalVid());
        EXPECT_EQ(loaded, c.kinds);
    }
}

// One filter and the rows it must find. A zero number or an invalid argument leaves that condition
// out.
struct FilterCase
{
    const char *name;
    int brDni;
    int brDniRL;
    double suma;
    double sumaRL;
    QVariant arg2;
    QList<int> rows; // 0..2: the rows of the fixture
};

void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.name;
}

class EnumeratorFilter : public EnumeratorTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(EnumeratorFilter, MatchesSumsAtFourDecimalsAndArgumentsByText)
{
    const FilterCase &c = GetParam();
    // Differs from 12.34 only beyond the fourth decimal, so the filter 12.34 must find it, while
    // 12.3401 in the next row stays a different sum.
    Stored a = values(5, 12.3400000001);
    a.args = {QString(), QStringLiteral("90")};
    Stored b = values(5, 12.3401);
    b.args = {QString(), QStringLiteral("90.5")};
    // 3 days, sum 20, employer sum 7 and 2 employer days: the only row that the employer-days
    // filter can find.
    Stored d = values(3, 20, 7, 2);
    d.args = {QString(), QStringLiteral("90")};
    const QList<int> stored{addObez(march, s_egn, plain, a), addObez(march, s_egn, plain, b),
                            addObez(march, s_egn, plain, d)};

    TAutoGenInfo filter;
    filter.BrDni = c.brDni;
    filter.BrDniRL = c.brDniRL;
    filter.Suma = c.suma;
    filter.SumaRL = c.sumaRL;
    // Args counts from 0, so index 1 is the second argument, where the rows above hold "90" and
    // "90.5".
    if (c.arg2.isValid())
        filter.Args[1] = c.arg2;
    TObezEnumerator e(db(), engine);
    e.LoadFiltered(vedom, s_egn, filter, 3, march);
    QList<int> expected;
    for (const int i : c.rows)
        expected << stored[i];
    EXPECT_EQ(ids(e), expected);
}

// Conditions are combined: argument 90 finds rows 0 and 2, 5 days finds rows 0 and 1, and both
// together leave row 0. The number 90.0 matches the stored text "90". An employer sum of 999,
// which no row has, still finds all three.
INSTANTIATE_TEST_SUITE_P(
    Table, EnumeratorFilter,
    testing::Values(FilterCase{"empty", 0, 0, 0, 0, QVariant(), {0, 1, 2}},
                    FilterCase{"sum_at_four_decimals", 0, 0, 12.34, 0, QVariant(), {0}},
                    FilterCase{"sum_fourth_decimal", 0, 0, 12.3401, 0, QVariant(), {1}},
                    FilterCase{"days", 5, 0, 0, 0, QVariant(), {0, 1}},
                    FilterCase{"employer_days", 0, 2, 0, 0, QVariant(), {2}},
                    FilterCase{"employer_sum_plays_no_part", 0, 0, 0, 999, QVariant(), {0, 1, 2}},
                    FilterCase{"argument_as_its_text", 0, 0, 0, 0, QVariant(90.0), {0, 2}},
                    FilterCase{"argument_with_decimals", 0, 0, 0, 0, QVariant(90.5), {1}},
                    FilterCase{"argument_and_days", 5, 0, 0, 0, QVariant(90), {0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EnumeratorTest, OnlyContinuingKeepsNoHandEnteredRecord)
{
    addObez(march, s_egn, plain, values(1, 1));
    TObezEnumerator e(db(), engine);
    EXPECT_TRUE(e.Exists(vedom, s_egn, 3, march));
    // Exists follows this setting too: the stored record is unchanged, yet it no longer counts.
    e.SetOnlyContinuing(true);
    EXPECT_FALSE(e.Exists(vedom, s_egn, 3, march));
}

// Three outcomes in order of preference: a stored record matching the preset, then a stored record
// of the group's first kind with the preset applied, then a new unsaved record. The steps below go
// through them from an empty table.
TEST_F(EnumeratorTest, LoadOrCreateFindsOrMakesTheFirstRecord)
{
    TAutoGenInfo preset;
    preset.BrDni = 5;
    TObezEnumerator e(db(), engine);
    e.LoadOrCreate(vedom, s_egn, preset, 3, march);
    ASSERT_EQ(e.Count(), 1);
    EXPECT_EQ(e.Records(0).GetID(), 0) << "made";
    EXPECT_EQ(e.Records(0).Vid()->ID(), 3) << "the group's first kind";
    EXPECT_EQ(e.Records(0).GetBrDni(), 5);
    EXPECT_EQ(obezCount(), 0) << "not saved";

    // Of the plain kind and not the group's first one: matching the preset's 5 days is enough to
    // be found.
    const int matching = addObez(march, s_egn, plain, values(5, 10));
    e.LoadOrCreate(vedom, s_egn, preset, 3, march);
    EXPECT_EQ(ids(e), QList<int>{matching});

    const int ofFirstKind = addObez(march, s_egn, 3, values(2, 10));
    // Neither stored record has 6 days, so the match fails and the record of the first kind,
    // stored with 2 days, is taken.
    preset.BrDni = 6;
    e.LoadOrCreate(vedom, s_egn, preset, 3, march);
    ASSERT_EQ(ids(e), QList<int>{ofFirstKind}) << "the stored record of the first kind";
    EXPECT_EQ(e.Records(0).GetBrDni(), 6) << "with the preset applied";

    // Such a group has no kind from which to make a record, so the call throws. The record of the
    // previous call is gone even so.
    EXPECT_THROW(e.LoadOrCreate(vedom, s_egn, preset, 20, march), EQdException);
    EXPECT_EQ(e.Count(), 0);
}

// ---- Totals ----

class EnumeratorTotals : public EnumeratorTest
{
protected:
    // For the first row, group 3 adds up to 5 + 3 days, 2 employer days, 100 + 50 and employer sum
    // 20. Any row adds the record of the other one, four times 9, giving 17, 11, 159 and 29. The
    // last two records differ in month and person and must stay out of both.
    void SetUp() override
    {
        EnumeratorTest::SetUp();
        addObez(march, s_egn, flagged, values(5, 100, 20, 2));
        addObez(march, s_egn, plain, values(3, 50, 0, 0, 0)); // VedomID 0: bound to none
        addObez(march, s_egn, plain, values(9, 9, 9, 9, otherRow));
        addObez(march, s_egn, deduction, values(0, 30));
        addObez(month(2011, 4), s_egn, plain, values(9, 9));
        addObez(march, s_otherEgn, flagged, values(9, 9));
    }

    // Compares sums as Currency, so they have to agree exactly and not within a tolerance.
    static void expectGroup(const TObezTotalsGroup &g, int brDni, int brDniRL, double suma, double sumaRL)
    {
        EXPECT_EQ(g.BrDni, brDni);
        EXPECT_EQ(g.BrDniRL, brDniRL);
        EXPECT_EQ(g.Suma, Currency::fromStorage(suma));
        EXPECT_EQ(g.SumaRL, Currency::fromStorage(sumaRL));
    }
};

TEST_F(EnumeratorTotals, SplitByTheFlagsOfTheKinds)
{
    TObezEnumerator e(db(), engine);
    TObezTotals t;
    t.ZOV.Suma = Currency::fromInt(99); // zeroed first
    e.CalcTotals(vedom, s_egn, t, 3, march);
    SCOPED_TRACE("group 3");
    expectGroup(t.Total, 8, 2, 150, 20);
    // Employer days are summed in Total only: the flagged record has 2 of them, but SocOs and DOD
    // show 0.
    expectGroup(t.SocOs, 5, 0, 100, 20);
    expectGroup(t.DOD, 5, 0, 100, 20);
    expectGroup(t.ZOV, 0, 0, 0, 0);
    expectGroup(t.DZPO, 0, 0, 0, 0);

    e.CalcTotals(0, s_egn, t, 3, march);
    expectGroup(t.Total, 17, 11, 159, 29); // any payroll row

    e.CalcTotals(vedom, s_egn, t, 9, march);
    expectGroup(t.Total, 0, 0, 30, 0);
    // The deduction's 30 is expected in DOD as well as in Total.
    expectGroup(t.DOD, 0, 0, 30, 0);
}

TEST_F(EnumeratorTotals, FilteredByTheEmployerSum)
{
    TAutoGenInfo filter;
    // Unlike LoadFiltered, the totals do apply the employer sum: the plain record with 0 drops out
    // and only the flagged one is left.
    filter.SumaRL = 20;
    TObezEnumerator e(db(), engine);
    TObezTotals t;
    e.CalcTotalsFiltered(vedom, s_egn, t, filter, 3, march);
    expectGroup(t.Total, 5, 2, 100, 20);
}

TEST_F(EnumeratorTotals, AreZeroWithoutRecordsAndEmptyTheLoadedOnes)
{
    TObezEnumerator e(db(), engine);
    e.Load(vedom, s_egn, 3, march);
    // Records are loaded on purpose, so that the count of 0 after the totals shows they were
    // freed.
    ASSERT_EQ(e.Count(), 2);
    TObezTotals t;
    e.CalcTotals(vedom, QStringLiteral("6003035678"), t, 3, march);
    EXPECT_EQ(e.Count(), 0);
    expectGroup(t.Total, 0, 0, 0, 0);
    e.CalcTotals(vedom, s_egn, t, 20, march);
    expectGroup(t.Total, 0, 0, 0, 0);
}

// The totals of several groups read at once are those of each group read alone: for
// the row, for any row, for a person or month without records, and with a group that
// has no kinds (20) or is given twice.
TEST_F(EnumeratorTotals, OfManyGroupsAtOnceAreThoseOfEachGroup)
{
    struct Case {
        const char *name;
        int vedomId;
        QString egn;
        QDate month;
    };
    const Case cases[] = {
        {"the row", vedom, s_egn, march},
        {"any row", 0, s_egn, march},
        {"another person", vedom, s_otherEgn, march},
        {"a month without records", vedom, s_egn, month(2011, 5)},
    };
    // Group 3 appears twice with separate results, so both copies have to be filled.
    const ObezGroup groups[] = {3, 9, 20, 3, ObezGroups::All};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TObezEnumerator e(db(), engine);
        e.Load(0, s_egn, 3, march);
        TObezTotals together[5];
        together[2].Total.BrDni = 99; // zeroed first
        e.CalcTotalsOfGroups(c.vedomId, c.egn, c.month,
                             {{groups[0], &together[0]},
                              {groups[1], &together[1]},
                              {groups[2], &together[2]},
                              {groups[3], &together[3]},
                              {groups[4], &together[4]}});
        EXPECT_EQ(e.Count(), 0) << "the loaded records are freed";
        for (int g = 0; g < 5; ++g) {
            SCOPED_TRACE(g);
            TObezTotals alone;
            e.CalcTotals(c.vedomId, c.egn, alone, groups[g], c.month);
            // Goes through the five parts by pointer to member, so a difference in any of them is
            // found, not just one in Total.
            for (const auto member : {&TObezTotals::Total, &TObezTotals::SocOs, &TObezTotals::ZOV,
                                      &TObezTotals::DZPO, &TObezTotals::DOD}) {
                const TObezTotalsGroup &a = alone.*member;
                expectGroup(together[g].*member, a.BrDni, a.BrDniRL, a.Suma.toStorage(), a.SumaRL.toStorage());
            }
        }
    }
    // Fixed numbers as well, because the comparison above would also pass if both ways were wrong
    // alike.
    TObezEnumerator e(db(), engine);
    TObezTotals first;
    TObezTotals deductions;
    e.CalcTotalsOfGroups(vedom, s_egn, march, {{3, &first}, {9, &deductions}});
    expectGroup(first.Total, 8, 2, 150, 20);
    expectGroup(deductions.Total, 0, 0, 30, 0);
}

// Within a run the persons with records are read once for the month: a person with
// none is answered without reading, a record the run saves is seen by the next read
// of the run, and a record stored before a run is seen by that run.
TEST_F(EnumeratorTotals, OfARunSeeTheRecordsTheRunAdds)
{
    const QString none = QStringLiteral("6003035678");
    // Gives the person a payroll row, so the record saved below is not an orphan.
    addVedom(march, 5, none);
    TObezVidCache run(db());
    TObezEnumerator e(db(), engine);
    e.SetVidCache(&run);
    TObezTotals t;
    e.CalcTotals(vedom, none, t, 3, march);
    expectGroup(t.Total, 0, 0, 0, 0);
    EXPECT_FALSE(e.Exists(vedom, none, 3, march));
    e.CalcTotals(vedom, s_egn, t, 3, march);
    expectGroup(t.Total, 8, 2, 150, 20);

    TAutoGenInfo preset;
    preset.BrDni = 4;
    preset.Suma = 40;
    e.LoadOrCreate(vedom, none, preset, 3, march);
    // The cache already holds that this person has no records. Saving has to correct that, or the
    // next totals would still be zero.
    e.Records(0).Save();
    e.CalcTotals(vedom, none, t, 3, march);
    expectGroup(t.Total, 4, 0, 40, 0);
    EXPECT_TRUE(e.Exists(vedom, none, 3, march));

    // Stored directly and not through the enumerator, hence the new cache before the next read.
    // The person's unbound record of 9 days and 9 joins this one of 2 days and 7, which gives 11
    // and 16.
    addObez(march, s_otherEgn, plain, values(2, 7, 0, 0, vedom));
    TObezVidCache next(db());
    e.SetVidCache(&next);
    e.CalcTotals(vedom, s_otherEgn, t, 3, march);
    expectGroup(t.Total, 11, 0, 16, 0);
}

// The stored sums are added at four decimals, exactly, whatever the double sum of the
// query holds; rounding to cents takes a half cent away from zero.
struct TotalsSumCase {
    // Part of the generated test name, so unique and limited to letters, digits and underscores.
    const char *name;
    std::vector<double> sums; // of the records, each as Suma and as SumaRL
    const char *total;
    const char *cents;
};
void PrintTo(const TotalsSumCase &c, std::ostream *os) { *os << c.name; }

class EnumeratorSums : public EnumeratorTest, public testing::WithParamInterface<TotalsSumCase>
{
};

TEST_P(EnumeratorSums, AreExactAtFourDecimals)
{
    const TotalsSumCase &c = GetParam();
    // Each sum is stored as both Suma and SumaRL of the flagged kind, so Total, SocOs and DOD must
    // all end with the same amount.
    for (const double suma : c.sums)
        addObez(march, s_egn, flagged, values(1, suma, suma, 0, vedom));
    TObezEnumerator e(db(), engine);
    TObezTotals t;
    e.CalcTotals(vedom, s_egn, t, 3, march);
    EXPECT_EQ(t.Total.Suma.toString(), QString::fromLatin1(c.total));
    EXPECT_EQ(t.SocOs.SumaRL.toString(), QString::fromLatin1(c.total));
    // Rounds in place, so the four-decimal texts have to be checked before this call.
    RoundObezTotals(t);
    EXPECT_EQ(t.Total.Suma.toString(), QString::fromLatin1(c.cents));
    EXPECT_EQ(t.DOD.SumaRL.toString(), QString::fromLatin1(c.cents));
}

// Ten times 0.1 added as doubles falls just short of 1, and 2.675 is held slightly below its half
// cent. Exact decimals give 1.0000 and 2.6800. Negative halves move away from zero: -3.305 becomes
// -3.31.
INSTANTIATE_TEST_SUITE_P(
    Table, EnumeratorSums,
    testing::Values(
        TotalsSumCase{"ten_dimes", std::vector<double>(10, 0.1), "1.0000", "1.0000"},
        TotalsSumCase{"cents_up_to_a_half_cent", {0.1, 0.2, 0.005}, "0.3050", "0.3100"},
        TotalsSumCase{"negative_half_cent", {-1.1, -2.2, -0.005}, "-3.3050", "-3.3100"},
        TotalsSumCase{"below_the_half", {1.0, 0.0049}, "1.0049", "1.0000"},
        TotalsSumCase{"a_half_held_below_in_binary", {2.675}, "2.6750", "2.6800"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ObezTotalsRounding, RoundsEachGroupsSumsToCents)
{
    TObezTotals t;
    // Days pass through unchanged; only the two sums are rounded, 1.005 to 1.01 and 2.675 to 2.68.
    t.Total = totalsGroup(3, 1, 1.005, 2.675);
    t.DZPO = totalsGroup(0, 0, -1.005, 0.004);
    RoundObezTotals(t);
    EXPECT_EQ(t.Total.Suma, Currency::fromStorage(1.01));
    EXPECT_EQ(t.Total.SumaRL, Currency::fromStorage(2.68));
    EXPECT_EQ(t.Total.BrDni, 3);
    EXPECT_EQ(t.DZPO.Suma, Currency::fromStorage(-1.01));
    EXPECT_EQ(t.DZPO.SumaRL, Currency::fromStorage(0));
}

TEST(ObezTotalsRounding, AddRoundsEachSideFirst)
{
    TObezTotals a;
    a.Total = totalsGroup(2, 1, 1.005, 0.5);
    // The employer sums of 0.004 are what tells the two orders apart: added first they make 0.008,
    // which rounds to 0.01, but rounded first they make 0. The other sums give 3.01 either way.
    a.SocOs = totalsGroup(2, 0, 1.005, 0.004);
    TObezTotals b;
    b.Total = totalsGroup(3, 4, 2.004, 0.25);
    b.SocOs = totalsGroup(3, 0, 2.004, 0.004);
    TObezTotals out;
    // A marker that must survive: the addition leaves the employer days of SocOs alone, although
    // it does add those of Total.
    out.SocOs.BrDniRL = 9;
    AddObezTotals(a, b, out);
    EXPECT_EQ(out.Total.BrDni, 5);
    EXPECT_EQ(out.Total.BrDniRL, 5);
    EXPECT_EQ(out.Total.Suma, Currency::fromStorage(3.01));
    EXPECT_EQ(out.Total.SumaRL, Currency::fromStorage(0.75));
    EXPECT_EQ(out.SocOs.BrDni, 5);
    EXPECT_EQ(out.SocOs.Suma, Currency::fromStorage(3.01));
    EXPECT_EQ(out.SocOs.SumaRL, Currency::fromStorage(0)) << "0.004 twice: each rounded to 0 first";
    EXPECT_EQ(out.SocOs.BrDniRL, 9) << "not written";
    EXPECT_EQ(a.Total.Suma, Currency::fromStorage(1.005)) << "the inputs stay";
}

// ---- Kinds found ----

TEST_F(EnumeratorTest, FoundKindsGiveOneElementPerKind)
{
    addObez(march, s_egn, flagged, values(5, 100));
    // The second record of the kind has no sums but brings 3 employer days. Each flag is set if at
    // least one record of the kind has the value, so the kind ends up with both a sum and employer
    // days.
    addObez(march, s_egn, flagged, values(2, 0, 0, 3));
    addObez(march, s_egn, deduction, values(0, 30));
    TObezEnumerator e(db(), engine);
    // Group 6 takes in the benefit kinds and the deduction together.
    e.Load(vedom, s_egn, 6, march);
    ASSERT_EQ(e.Count(), 3);

    TFoundObez earlier;
    // An impossible kind id marks the element that was there first, to show that results are
    // appended behind it.
    earlier.VidID = -1;
    TArrayOfFoundObezs found{earlier};
    e.GetFoundObezs(found);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].VidID, -1) << "elements already there stay";

    EXPECT_EQ(found[1].VidID, flagged);
    EXPECT_EQ(found[1].Vid, e.Records(0).Vid());
    EXPECT_TRUE(found[1].HasSuma);
    EXPECT_FALSE(found[1].HasSumaRL);
    EXPECT_TRUE(found[1].HasBrDni);
    EXPECT_TRUE(found[1].HasBrDniRL) << "from the second record of the kind";

    EXPECT_EQ(found[2].VidID, deduction);
    EXPECT_EQ(found[2].Vid->IME(), QStringLiteral("Удръжка"));
    EXPECT_TRUE(found[2].HasSuma);
    EXPECT_FALSE(found[2].HasBrDni);
    EXPECT_FALSE(found[2].HasBrDniRL);
}

} // namespace
