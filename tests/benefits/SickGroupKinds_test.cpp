// The kinds of the sick-leave group: sick leave (1), benefits of its group (10),
// labour accident (12) and occupational disease (13).

#include <optional>

#include <gtest/gtest.h>

#include "KindsFixture.h"
#include "TObezVid.h"

namespace {

const QStringList s_base{QStringLiteral("12.5"), QStringLiteral("80"), QStringLiteral("15.6")};

// Lets the tables name kinds by their internal number, while the records need the kind's ID in the
// database.
class SickGroupTest : public KindsFixture
{
protected:
    // The record's kind ID of the internal kind.
    int kindOf(int internalVid) const
    {
        // Internal kind 13 has no case of its own: it and any number not listed fall to ProfBol.
        switch (internalVid) {
        case 1:
            return Boln;
        case 10:
            return bolnLike;
        case 12:
            return TrZlo;
        default:
            return ProfBol;
        }
    }
};

// The four kinds must agree on options, flags and arguments; they differ in the internal number
// and in the payroll columns.
TEST_F(SickGroupTest, TheKindsAnswerTheirConstantsAndShareTheirArguments)
{
    struct Expected
    {
        int id;
        int internalVid;
        QStringList columns; // days, employer days, sum, employer sum
    };
    // Only sick leave writes to payroll columns of its own; the other three answer with empty
    // names.
    const QStringList none{QString(), QString(), QString(), QString()};
    for (const Expected &e :
         {Expected{Boln, 1, {"BolnDni", "BolnDniRL", "Boln", "BolnRL"}}, Expected{bolnLike, 10, none},
          Expected{TrZlo, 12, none}, Expected{ProfBol, 13, none}}) {
        const auto kind = TObezVid::GetVidObj(db(), e.id);
        SCOPED_TRACE(e.internalVid);
        EXPECT_EQ(kind->GetInternalVid(), e.internalVid);
        EXPECT_EQ(kind->GetOptionsFormClass(), TObezOptionsWindow::PastMonths);
        EXPECT_TRUE(kind->HasOptions());
        EXPECT_EQ(kind->GetOptionsCaption(), QStringLiteral("Месеци"));
        EXPECT_FALSE(kind->IsManualOnly());
        EXPECT_TRUE(kind->CanUseLastMonth());
        EXPECT_TRUE(kind->HasDefaults());
        EXPECT_EQ((QStringList{kind->GetFieldBrDni(), kind->GetFieldBrDniRL(), kind->GetFieldSuma(),
                               kind->GetFieldSumaRL()}),
                  e.columns);

        const TObezVidArgs &args = kind->GetArgDefs();
        EXPECT_EQ(args[0].Name, QStringLiteral("Baza"));
        EXPECT_EQ(args[0].Caption, QStringLiteral("База"));
        EXPECT_EQ(args[0].FieldType, ftFloat);
        EXPECT_EQ(args[0].Width, 60);
        EXPECT_TRUE(args[0].AutoKey.isEmpty());
        // The base and the full daily income carry no HasDefault flag, unlike the percentage. All
        // three carry Continues, which fits the continuation tests below, where they are taken
        // over from last month.
        EXPECT_EQ(args[0].Flags, TObezVidArg::Continues | TObezVidArg::ManualOnly);
        EXPECT_EQ(args[1].Name, QStringLiteral("Procent"));
        EXPECT_EQ(args[1].Caption, QStringLiteral("Процент"));
        EXPECT_EQ(args[1].Width, 50);
        EXPECT_EQ(args[1].Flags, TObezVidArg::HasDefault | TObezVidArg::Continues | TObezVidArg::ManualOnly);
        EXPECT_EQ(args[2].Name, QStringLiteral("CialaBaza"));
        EXPECT_EQ(args[2].Caption, QStringLiteral("Средноднев.брут.ос.дох."));
        EXPECT_EQ(args[2].FieldType, ftFloat);
        EXPECT_EQ(args[2].Width, 130);
        EXPECT_EQ(args[2].AutoKey, QStringLiteral("Boln_CialaBaza"));
        EXPECT_EQ(args[2].Flags, TObezVidArg::Continues | TObezVidArg::ManualOnly);
        for (int i = 3; i < 10; ++i)
            EXPECT_FALSE(args[i].isUsed()) << i;
    }
}

// A record whose base is set, computed without an evaluation: 5 days, 3 of them at
// the employer's cost, a base of 12.50; the employer's daily amount of the month's
// payroll row is 25 (500 / 20).
struct SetBaseCase
{
    const char *name;
    int internalVid;
    int year;
    // Empty and 0 mean different things: empty leaves the year's own figure in force, while 0 sets
    // a year in which the employer pays no days.
    std::optional<int> employerSickDays; // the year's figure unless given
    int brDniRL;                         // afterwards
    double suma;
    double sumaRL;
    // Tells an employer's amount of 0 that was never looked up from one that was priced but
    // multiplied by 0 days.
    int priced;                          // payroll rows priced for the employer's amount
};

void PrintTo(const SetBaseCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture already has a base class of its own, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class SickGroupWithBase : public SickGroupTest, public testing::WithParamInterface<SetBaseCase> {};

TEST_P(SickGroupWithBase, PaysTheDaysAtTheBaseOrTheEmployersAmount)
{
    const SetBaseCase &c = GetParam();
    // Must be set before recomputed(), which reads the figure while it calculates.
    figures.employerSickDays = c.employerSickDays;
    const QDate m = month(c.year, 3);
    // The row is there in every case, so a priced count of 0 means that the calculation did not
    // ask for it, not that it was missing.
    addPayroll(m, person, {{QStringLiteral("OsnZap"), 500.0}, {QStringLiteral("OtrDni"), 20}});
    const auto obez = recomputed(addRecord(m, kindOf(c.internalVid), 5, 3, s_base), m);

    EXPECT_EQ(obez->GetBrDni(), 5) << "the days stay";
    EXPECT_EQ(obez->GetBrDniRL(), c.brDniRL);
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), c.suma);
    EXPECT_DOUBLE_EQ(double(obez->GetSumaRL()), c.sumaRL);
    EXPECT_EQ(obez->GetArg(1), QVariant(12.5)) << "no evaluation";
    EXPECT_EQ(obez->GetArg(3), QVariant(15.6));
    EXPECT_EQ(figures.pricedRows, c.priced);
    EXPECT_TRUE(sink.texts().isEmpty());
}

// Sick leave pays all 5 days at the base, 5 x 12.5 = 62.5, and the employer's 3 x 12.5 = 37.5 on
// top; a figure of 0 also resets its stored employer days. Its group divides the same 5 days: 4 x
// 12.5 = 50 and 1 x 12.5 in 2006, 2 x 12.5 = 25 and 3 x 25 = 75 in 2011. The last two kinds go by
// the stored 3 days, so prof_bol_2006 pays 37.5 although the year's figure is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SickGroupWithBase,
    testing::Values(
        // Sick leave: the employer's days at the base up to 2006; from 2007 at the
        // amount of an evaluation, which did not run.
        SetBaseCase{"boln_2006", 1, 2006, std::nullopt, 3, 62.5, 37.5, 0},
        SetBaseCase{"boln_2006_a_year_without_employer_days", 1, 2006, 0, 0, 62.5, 0, 0},
        SetBaseCase{"boln_2011_without_evaluation", 1, 2011, std::nullopt, 3, 62.5, 0, 0},
        SetBaseCase{"boln_2011_without_employer_days", 1, 2011, 0, 0, 62.5, 0, 0},
        // Its group: the 5 days split, 1 (2006) or 3 (2011) of them the employer's.
        SetBaseCase{"boln_like_2006", 10, 2006, std::nullopt, 3, 50, 12.5, 0},
        SetBaseCase{"boln_like_2011_employers_amount_of_the_row", 10, 2011, std::nullopt, 3, 25, 75, 1},
        SetBaseCase{"boln_like_2011_without_employer_days", 10, 2011, 0, 3, 62.5, 0, 1},
        // Labour accident and occupational disease: only the employer's days.
        SetBaseCase{"tr_zlo_2006", 12, 2006, std::nullopt, 3, 0, 37.5, 0},
        SetBaseCase{"tr_zlo_2011_employers_amount_of_the_row", 12, 2011, std::nullopt, 3, 0, 75, 1},
        SetBaseCase{"prof_bol_2006", 13, 2006, 0, 3, 0, 37.5, 0},
        SetBaseCase{"prof_bol_2011_employers_amount_of_the_row", 13, 2011, std::nullopt, 3, 0, 75, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SickGroupTest, WithoutAPayrollRowOfItsOwnTheEmployersAmountIsZero)
{
    const QDate m = month(2011, 3);
    // Two near misses, another person in the same month and the same person a month earlier, show
    // that the lookup needs both to match.
    addPayroll(m, otherPerson, {{QStringLiteral("OsnZap"), 500.0}, {QStringLiteral("OtrDni"), 20}});
    addPayroll(month(2011, 2), person, {{QStringLiteral("OsnZap"), 500.0}, {QStringLiteral("OtrDni"), 20}});
    TObez obez(db(), figures);
    TAutoGenInfo preset;
    preset.BrDni = 5;
    preset.BrDniRL = 3;
    // Args counts from 0 and GetArg from 1, so this is the base that GetArg(1) returns.
    preset.Args[0] = 12.5;
    obez.SetPreset(preset);
    // The preset and its flag must be in place before InitNew, which calculates the new record
    // from them.
    obez.SetHasPreset(true);
    obez.InitNew(0, person, TrZlo, m);
    // The 3 employer days are multiplied by an amount of 0, since no row was found to price.
    EXPECT_DOUBLE_EQ(double(obez.GetSumaRL()), 0.0);
    EXPECT_EQ(figures.pricedRows, 0);
}

// Last month's record with a base of 12.50, 80 % and 15.60, and an employer sum.
struct ContinuationCase
{
    const char *name;
    int internalVid;
    int year;
    double lastEmployerSum;
    // Only sick leave warns, and only when last month's record holds an employer sum other than 0.
    bool warned;
};

void PrintTo(const ContinuationCase &c, std::ostream *os)
{
    *os << c.name;
}

class SickGroupContinuation : public SickGroupTest, public testing::WithParamInterface<ContinuationCase> {};

TEST_P(SickGroupContinuation, TakesOverTheBaseAndPaysNoEmployerDays)
{
    const ContinuationCase &c = GetParam();
    const int vid = kindOf(c.internalVid);
    // Last month's record is the source of the three arguments. Its employer sum varies by case
    // because the warning depends on it.
    addRecord(month(c.year, 2), vid, 10, 3, s_base, false, c.lastEmployerSum);
    const QDate m = month(c.year, 3);
    addPayroll(m, person, {{QStringLiteral("OsnZap"), 500.0}, {QStringLiteral("OtrDni"), 20}});
    // The base of 99 is a marker: if it were used, the sum would be 5 x 99 = 495 instead of 62.5.
    // The last argument marks the record as a continuation.
    const int id = addRecord(m, vid, 5, 2, {QStringLiteral("99"), QString(), QString()}, true);

    const auto obez = recomputed(id, m, true);
    EXPECT_TRUE(obez->GetUseLastMonth());
    EXPECT_EQ(obez->GetArg(1), QVariant(12.5)) << "taken over from last month";
    EXPECT_EQ(obez->GetArg(2), QVariant(80.0));
    EXPECT_EQ(obez->GetArg(3), QVariant(15.6));
    EXPECT_EQ(obez->GetBrDni(), 5);
    EXPECT_EQ(obez->GetBrDniRL(), 2) << "the days stay as they were";
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), 62.5);
    // The 2 employer days remain on the record but are not paid, while all 5 days are paid at the
    // base taken over: 5 x 12.5 = 62.5.
    EXPECT_DOUBLE_EQ(double(obez->GetSumaRL()), 0.0);
    EXPECT_EQ(figures.pricedRows, 0) << "no evaluation, even when asked for";
    if (c.warned) {
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral(
                                    "Зададен е болничен, който е продължение от минал месец, който не може да "
                                    "има дни за сметка работодателя")});
    } else {
        EXPECT_TRUE(sink.texts().isEmpty());
    }
}

// The two sick leave cases with an employer sum warn in both years, and the third shows that a sum
// of 0 keeps it quiet. The other kinds have a sum as well and must still stay silent.
INSTANTIATE_TEST_SUITE_P(
    Table, SickGroupContinuation,
    testing::Values(ContinuationCase{"boln_2006_last_month_with_employer_sum", 1, 2006, 12.5, true},
                    ContinuationCase{"boln_2011_last_month_with_employer_sum", 1, 2011, 75, true},
                    ContinuationCase{"boln_2011_last_month_without_employer_sum", 1, 2011, 0, false},
                    ContinuationCase{"boln_like_2006", 10, 2006, 12.5, false},
                    ContinuationCase{"boln_like_2011", 10, 2011, 75, false},
                    ContinuationCase{"tr_zlo_2011", 12, 2011, 75, false},
                    ContinuationCase{"prof_bol_2006", 13, 2006, 12.5, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SickGroupTest, TheSplitOfItsGroupCountsTheEmployerDaysOfTheYear)
{
    // c = 3, d = 15: three earlier records of 5 days count 3 each, one of 2 days 2,
    // one without arg3 nothing: U = 11 + ... = 14.
    figures.employerSickDays = 3;
    // Both limits are set here, so the counts below do not depend on the figures of 2006.
    figures.maxEmployerSickDaysPerYear = 15;
    for (const int m : {1, 2, 3, 4})
        addRecord(month(2006, m), bolnLike, 5, 0, s_base);
    // January to April bring min(5, 3) = 3 days each, 12 in all, and these 2 days make it 14.
    addRecord(month(2006, 5), bolnLike, 2, 0, s_base);
    // Without arg3 the record is left out of the count; its 8 days would otherwise add 3 and use
    // up the yearly limit.
    addRecord(month(2006, 5), bolnLike, 8, 0, {QStringLiteral("12.5"), QStringLiteral("80")});
    const QDate june = month(2006, 6);
    addPayroll(june, person);
    const auto obez = recomputed(addRecord(june, bolnLike, 5, 0, s_base), june);
    // 15 - 14 = 1 day goes to the employer at 1 x 12.5, and the other 4 give 4 x 12.5 = 50.
    EXPECT_DOUBLE_EQ(double(obez->GetSumaRL()), 12.5) << "one day left: 14 counted";
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), 50.0);
    EXPECT_EQ(obez->GetBrDni(), 5);
    EXPECT_EQ(obez->GetBrDniRL(), 0) << "the split is not stored";

    // Two more days in May take the count past 15. The room left would be -1, which counts as 0,
    // so the whole 5 x 12.5 = 62.5 falls to the fund.
    addRecord(month(2006, 5), bolnLike, 2, 0, s_base); // U = 16
    // The first June record is still stored, but it does not enter the count, which stops before
    // the month being calculated.
    const auto over = recomputed(addRecord(june, bolnLike, 5, 0, s_base), june);
    EXPECT_DOUBLE_EQ(double(over->GetSumaRL()), 0.0);
    EXPECT_DOUBLE_EQ(double(over->GetSuma()), 62.5);
}

} // namespace
