/*
 * Checks one kind of benefit, first by the constants it answers and then by recomputing a March
 * record in different years. The sum follows from the year; the days on the record and the sum of
 * the month before leave it unchanged.
 */
#include <gtest/gtest.h>

#include "KindsFixture.h"
#include "TObezVid.h"

namespace {

using Ch54Test = KindsFixture;

TEST_F(Ch54Test, TheKindAnswersItsConstants)
{
    const auto kind = TObezVid::GetVidObj(db(), ch54);
    EXPECT_EQ(kind->GetInternalVid(), 11);
    EXPECT_EQ(kind->GetOptionsFormClass(), TObezOptionsWindow::Plain);
    EXPECT_FALSE(kind->HasOptions());
    EXPECT_EQ(kind->GetOptionsCaption(), QStringLiteral("Настройки"));
    EXPECT_FALSE(kind->IsManualOnly());
    EXPECT_TRUE(kind->CanUseLastMonth());
    EXPECT_FALSE(kind->HasDefaults());
    // Of the four fields the sum alone has a column; the days and the employer's part have none.
    EXPECT_EQ((QStringList{kind->GetFieldBrDni(), kind->GetFieldBrDniRL(), kind->GetFieldSuma(),
                           kind->GetFieldSumaRL()}),
              (QStringList{QString(), QString(), QStringLiteral("Obez_ch54"), QString()}));
    for (const TObezVidArg &arg : kind->GetArgDefs())
        EXPECT_FALSE(arg.isUsed());
}

struct Ch54Case
{
    const char *name;
    int year;
    double suma;
};

void PrintTo(const Ch54Case &c, std::ostream *os)
{
    *os << c.name;
}

class Ch54Benefit : public Ch54Test, public testing::WithParamInterface<Ch54Case> {};

TEST_P(Ch54Benefit, IsHalfTheSmallChildBenefitOfTheYear)
{
    const Ch54Case &c = GetParam();
    const QDate m = month(c.year, 3);
    // Last month's record hands its employer sum over as the working value.
    addRecord(m.addMonths(-1), ch54, 0, 0, {}, false, 40);
    addPayroll(m, person);
    // The record asks to carry on last month, and the flag must be off after the recompute.
    const auto obez = recomputed(addRecord(m, ch54, 4, 2, {}, true), m);
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), c.suma);
    // The 40 carried over from last month must not remain as the employer's sum.
    EXPECT_DOUBLE_EQ(double(obez->GetSumaRL()), 0.0);
    EXPECT_EQ(obez->GetBrDni(), 4) << "the days as they were";
    EXPECT_EQ(obez->GetBrDniRL(), 2);
    EXPECT_FALSE(obez->GetUseLastMonth()) << "no argument to take over";
}

// The full yearly amounts behind these halves are 160, 220 and 240.
INSTANTIATE_TEST_SUITE_P(Table, Ch54Benefit,
                         testing::Values(Ch54Case{"year_2006", 2006, 80}, Ch54Case{"year_2008", 2008, 110},
                                         Ch54Case{"year_2011", 2011, 120}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
