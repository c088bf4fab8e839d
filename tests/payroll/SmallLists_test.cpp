/*
 * Checks the region list, the fixed name lists, the work time conversions and the tests on kind
 * numbers. The region list is shared state that FillRegions() fills, so its fixture empties it
 * before and after the test; the other functions are called with no setup.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "Regions.h"
#include "SmallLists.h"

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class RegionListTest : public testing::Test
{
protected:
    void SetUp() override { RegionList().clear(); }
    void TearDown() override { RegionList().clear(); }
};

} // namespace

TEST_F(RegionListTest, FillRegionsPutsTheTwentyEightRegionsInOrderOnce)
{
    EXPECT_TRUE(RegionList().isEmpty());
    FillRegions();
    // The second call must not append again, which would give 56 entries.
    FillRegions();
    const QStringList &r = RegionList();
    ASSERT_EQ(r.size(), 28);
    EXPECT_EQ(r.first(), u("БЛАГОЕВГРАД"));
    EXPECT_EQ(r.at(3), u("ВЕЛИКО ТЪРНОВО"));
    EXPECT_EQ(r.at(20), u("СОФИЯ-ГРАД"));
    EXPECT_EQ(r.at(21), u("СОФИЯ-РЕГИОН"));
    // ДОБРИЧ comes after both СОФИЯ entries, so the order is not alphabetical and sorting the list
    // would break these positions.
    EXPECT_EQ(r.at(23), u("ДОБРИЧ"));
    EXPECT_EQ(r.last(), u("ЯМБОЛ"));
    EXPECT_EQ(QSet<QString>(r.begin(), r.end()).size(), 28);
}

TEST(SmallLists, NameListsHoldTheirTexts)
{
    const QStringList &m = MonthNames();
    ASSERT_EQ(m.size(), 13);
    // The empty entry at 0 lets a month number from 1 to 12 be used directly as the index.
    EXPECT_TRUE(m.at(0).isEmpty());
    EXPECT_EQ(m.at(1), u("Януари"));
    EXPECT_EQ(m.at(9), u("Септемви"));
    EXPECT_EQ(m.at(12), u("Декември"));

    EXPECT_EQ(SalaryBaseNames(), (QStringList{u("Мин. раб. заплата"), u("Отр. заплата"), u("Дог. заплата")}));
    EXPECT_EQ(PodVidNames(), (QStringList{u("Обикновен"), u("Пенсионер"), u("Инвалид"), u("Пенсионер инвалид")}));
}

TEST(SmallLists, WorkTimeIndexAndTextAreExactReverses)
{
    const struct {
        const char *text;
        // The match is exact: a capital letter or a trailing space already gives 0, the index for
        // unknown text.
        int index;
    } cases[] = {{"пълно", 1}, {"непълно", 2}, {"Пълно", 0}, {"пълно ", 0}, {"", 0}, {"НЕПЪЛНО", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WorkTimeIndex(u(c.text)), c.index);
    }
    EXPECT_EQ(WorkTimeText(1), u("пълно"));
    EXPECT_EQ(WorkTimeText(2), u("непълно"));
    for (int other : {-1, 0, 3})
        EXPECT_TRUE(WorkTimeText(other).isEmpty()) << other;
}

TEST(SmallLists, PensionerAndAgriculturalProducerKinds)
{
    const struct {
        int value;
        bool pensioner;
        // Kind 3 belongs to both groups, so the two answers do not exclude each other.
        bool agri;
    } cases[] = {{-1, false, false}, {0, false, false}, {1, true, false}, {2, true, false},
                 {3, true, true},    {4, false, true},  {5, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsPensionerOrInvalid(c.value), c.pensioner);
        EXPECT_EQ(IsAgriProducerKind(c.value), c.agri);
    }
}
