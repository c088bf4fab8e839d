// The kinds that evaluate their daily base over the person's past months: the
// sick-leave group (1, 10, 12, 13) and the past-evaluated kind (4).

#include <optional>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "KindsFixture.h"
#include "TObezVid.h"

namespace {

// Six past months with a base for benefits of 600 and 20 days worked each (an
// average daily gross of 30), the net as given; the month's own payroll row prices
// the employer's day at 25. The record: 5 days, 3 of them the employer's.
struct EvaluationCase
{
    const char *name;
    // The internal number that selects the way of computing; kindOf() turns it into the ID of a
    // kind in the database.
    int internalVid;
    // The record is for March of this year. The year decides how the employer's days are paid: at
    // the benefit base in 2006 (3 x 24 = 72), at the payroll row's daily amount in 2011 (3 x 25 =
    // 75).
    int year;
    const char *procent;
    const char *baza;  // empty: none yet
    bool forceRecalc;
    double net;        // of each past month
    // Replaces the engine's maximum insurable income; without a value the statutory figure of the
    // year applies.
    std::optional<int> maximum;
    double expectedBaza;
    double expectedArg3; // CialaBaza, or the months back of kind 4
    // The sum without the employer's part. Kinds 1 and 4 pay all 5 days here, kind 10 only the
    // days not paid by the employer, and kinds 12 and 13 nothing.
    double suma;
    double sumaRL;
};

void PrintTo(const EvaluationCase &c, std::ostream *os)
{
    *os << c.name;
}

class EvaluatedKind : public KindsFixture, public testing::WithParamInterface<EvaluationCase>
{
protected:
    // The kinds for 4 and 10 are added in SetUp(), so their IDs are known only at run time. Any
    // number not listed falls through to ProfBol, so a new internal kind needs its own case.
    int kindOf(int internalVid) const
    {
        switch (internalVid) {
        case 1:
            return Boln;
        case 4:
            return pastEvaluated;
        case 10:
            return bolnLike;
        case 12:
            return TrZlo;
        default:
            return ProfBol;
        }
    }
};

TEST_P(EvaluatedKind, TakesItsBaseFromThePastMonths)
{
    const EvaluationCase &c = GetParam();
    // Must be set before the record is recomputed, since the engine is asked for the maximum
    // during the evaluation.
    if (c.maximum)
        figures.maxInsurableIncome = Currency::fromInt(*c.maximum);
    const QDate m = month(c.year, 3);
    addPastMonths(m, 6, 600, c.net);
    // Serves two needs: load() requires a payroll row in the month, and the employer's day is
    // priced from it in 2011.
    addOwnRow(m);
    const int id = addRecord(m, kindOf(c.internalVid), 5, 3,
                             {QString::fromUtf8(c.baza), QString::fromUtf8(c.procent), QString()});
    const auto obez = recomputed(id, m, c.forceRecalc);

    EXPECT_DOUBLE_EQ(obez->GetArg(1).toDouble(), c.expectedBaza);
    EXPECT_DOUBLE_EQ(obez->GetArg(3).toDouble(), c.expectedArg3);
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), c.suma);
    EXPECT_DOUBLE_EQ(double(obez->GetSumaRL()), c.sumaRL);
    // The day counts stay as stored even where the sums split the days otherwise: boln_like_2006
    // pays 4 x 24 = 96 and 1 x 24 = 24, yet keeps 5 and 3.
    EXPECT_EQ(obez->GetBrDni(), 5);
    EXPECT_EQ(obez->GetBrDniRL(), 3);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // The evaluation writes this log into the firm folder, so the file shows that it really ran.
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("boln.log")));
}

// How the less plain rows come out: a net of 400 over 20 days is 20 a day, which replaces 24 for
// kinds 1 and 4 but not for 12 and 13. The cap works on the sum of the 5 days: a maximum of 113
// gives 113 / 5 = 22.6, and the employer's 3 days in 2006 follow with 67.8, while in 2011 they
// stay at 75. A percent with a fraction leaves the whole 30 as the base.
INSTANTIATE_TEST_SUITE_P(
    Table, EvaluatedKind,
    testing::Values(
        EvaluationCase{"boln_2006", 1, 2006, "80", "", false, 600, std::nullopt, 24, 30, 120, 72},
        EvaluationCase{"boln_2011_employers_amount", 1, 2011, "80", "", false, 600, std::nullopt, 24, 30, 120, 75},
        EvaluationCase{"boln_2011_net_below_the_gross", 1, 2011, "80", "", false, 400, std::nullopt, 20, 30, 100, 75},
        EvaluationCase{"boln_2006_recalculation_over_a_set_base", 1, 2006, "80", "12.5", true, 600, std::nullopt,
                       24, 30, 120, 72},
        EvaluationCase{"boln_2006_fractional_percent_is_zero", 1, 2006, "90.5", "", false, 600, std::nullopt,
                       30, 30, 150, 90},
        EvaluationCase{"boln_2011_capped", 1, 2011, "80", "", false, 600, 100, 20, 30, 100, 75},
        EvaluationCase{"boln_2006_capped", 1, 2006, "80", "", false, 600, 113, 22.6, 30, 113, 67.8},
        EvaluationCase{"boln_like_2006", 10, 2006, "80", "", false, 600, std::nullopt, 24, 30, 96, 24},
        EvaluationCase{"boln_like_2011", 10, 2011, "90", "", false, 600, std::nullopt, 27, 30, 54, 75},
        EvaluationCase{"tr_zlo_2006_no_net_comparison", 12, 2006, "80", "", false, 400, std::nullopt, 24, 30,
                       0, 72},
        EvaluationCase{"tr_zlo_2011", 12, 2011, "80", "", false, 600, std::nullopt, 24, 30, 0, 75},
        EvaluationCase{"prof_bol_2011_no_net_comparison", 13, 2011, "80", "", false, 400, std::nullopt, 24, 30,
                       0, 75},
        EvaluationCase{"prof_bol_2006_fractional_percent_is_zero", 13, 2006, "80.5", "", false, 600,
                       std::nullopt, 30, 30, 0, 90},
        // The past-evaluated kind: every time, no cap; a count of 0 (an empty text)
        // is 6 months.
        EvaluationCase{"past_evaluated_2006", 4, 2006, "80", "", false, 600, std::nullopt, 24, 0, 120, 0},
        EvaluationCase{"past_evaluated_2011_over_a_set_base", 4, 2011, "80", "12.5", false, 400, std::nullopt,
                       20, 0, 100, 0},
        EvaluationCase{"past_evaluated_2011_not_capped", 4, 2011, "80", "", false, 600, 100, 24, 0, 120, 0},
        EvaluationCase{"past_evaluated_2006_fractional_percent_is_zero", 4, 2006, "90.5", "", false, 600,
                       std::nullopt, 30, 0, 150, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KindsFixture, APastEvaluatedKindAnswersItsConstants)
{
    const auto kind = TObezVid::GetVidObj(db(), pastEvaluated);
    EXPECT_EQ(kind->GetInternalVid(), 4);
    EXPECT_EQ(kind->GetOptionsFormClass(), TObezOptionsWindow::Plain);
    EXPECT_EQ(kind->GetOptionsCaption(), QStringLiteral("Настройки"));
    EXPECT_FALSE(kind->IsManualOnly());
    EXPECT_TRUE(kind->CanUseLastMonth());
    // Empty column names: the kind has no payroll columns for its days and sums.
    EXPECT_TRUE(kind->GetFieldBrDni().isEmpty());
    EXPECT_TRUE(kind->GetFieldSuma().isEmpty());
    EXPECT_TRUE(kind->GetFieldSumaRL().isEmpty());
    const TObezVidArgs &args = kind->GetArgDefs();
    // The definitions count from 0 and GetArg() from 1, so args[2] here is GetArg(3). The flags
    // are compared as a whole, so an extra flag fails as well as a missing one.
    EXPECT_EQ(args[0].Name, QStringLiteral("Baza"));
    EXPECT_EQ(args[0].Flags, TObezVidArg::Continues | TObezVidArg::ManualOnly);
    EXPECT_EQ(args[1].Name, QStringLiteral("Procent"));
    EXPECT_EQ(args[1].Flags, TObezVidArg::HasDefault | TObezVidArg::Continues | TObezVidArg::ManualOnly);
    EXPECT_EQ(args[2].Name, QStringLiteral("PastMonthsCount"));
    EXPECT_EQ(args[2].Caption, QStringLiteral("Бр.месеци назад"));
    EXPECT_EQ(args[2].FieldType, ftInteger);
    EXPECT_EQ(args[2].Width, 50);
    EXPECT_TRUE(args[2].AutoKey.isEmpty());
    EXPECT_EQ(args[2].Flags, TObezVidArg::HasDefault | TObezVidArg::Continues | TObezVidArg::ManualOnly);
    EXPECT_FALSE(args[3].isUsed());
}

TEST_F(KindsFixture, APastEvaluatedKindEvaluatesTheMonthsItIsGiven)
{
    const QDate m = month(2011, 3);
    // Twelve months average (6 x 15 + 6 x 30) / 12 = 22.50, and 80 % of that is 18; over 5 days it
    // makes 90. The net of 600 is above both bases and so never lowers the result.
    addPastMonths(m.addMonths(-6), 6, 300, 600); // 12 to 7 months back: a daily gross of 15
    addPastMonths(m, 6, 600, 600);
    addOwnRow(m);
    const int twelve = addRecord(m, pastEvaluated, 5, 0, {QString(), QStringLiteral("80"), QStringLiteral("12")});
    const auto obez = recomputed(twelve, m);
    EXPECT_DOUBLE_EQ(obez->GetArg(1).toDouble(), 18.0) << "80 % of 22.50";
    EXPECT_EQ(obez->GetArg(3), QVariant(12));
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), 90.0);

    // Only the nearer six months count now, so the base is 80 % of 30.
    const int zero = addRecord(m, pastEvaluated, 5, 0, {QString(), QStringLiteral("80"), QStringLiteral("0")});
    EXPECT_DOUBLE_EQ(recomputed(zero, m)->GetArg(1).toDouble(), 24.0) << "0 months are 6";

    TObez fresh(db(), figures);
    TAutoGenInfo preset;
    preset.Args[1] = 80;
    fresh.SetPreset(preset);
    fresh.SetHasPreset(true);
    fresh.InitNew(0, person, pastEvaluated, m);
    // A new record gets the 6 written into its argument, whereas a stored record with an empty
    // text, as in the table above, is evaluated over 6 months but keeps 0.
    EXPECT_EQ(fresh.GetArg(3), QVariant(6)) << "a Null count becomes 6";
    EXPECT_DOUBLE_EQ(fresh.GetArg(1).toDouble(), 24.0);
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(KindsFixture, AnEvaluationThatFailsReachesTheCallerAndChangesNothing)
{
    const QDate m = month(2011, 3);
    addPastMonths(m, 6, 600, 600);
    addOwnRow(m);
    // A directory with the log's name makes opening the log fail, which is what breaks the
    // evaluation. The assertion stops the test if the obstacle could not be set up.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("boln.log")));
    const int id = addRecord(m, Boln, 5, 3, {QString(), QStringLiteral("80"), QString()});
    // load() and Recalc() are called apart, not through recomputed(), so that only the
    // recalculation may throw and the record can still be examined afterwards.
    const auto obez = load(id, m);
    EXPECT_THROW(obez->Recalc(), EQdException);
    // The base was stored as an empty text, so either Null or 0 counts as unchanged.
    EXPECT_TRUE(VarIsNull(obez->GetArg(1)) || obez->GetArg(1).toDouble() == 0);
    EXPECT_EQ(obez->GetBrDniRL(), 3);
    EXPECT_DOUBLE_EQ(double(obez->GetSumaRL()), 0.0);
}

} // namespace
