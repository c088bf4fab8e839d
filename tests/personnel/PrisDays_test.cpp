#include <vector>

#include <gtest/gtest.h>

#include "PrisDays.h"

namespace {

// June 2011: 30 days, 22 working days, weekends on 4-5, 11-12, 18-19 and 25-26.
TPrisMonthDays June2011()
{
    TPrisMonthDays month;
    month.First = QDate(2011, 6, 1);
    month.DaysInMonth = 30;
    month.WorkBits = DefaultWorkDayBits(month.First);
    month.BrDni = CountDayBits(month.WorkBits);
    return month;
}

std::size_t KindIndex(std::int32_t Code)
{
    for (std::size_t k = 0; k < BrDniPoleTable.size(); ++k) {
        if (BrDniPoleTable[k].Code == Code)
            return k;
    }
    return 0;
}

TPrisPayRow Row(double OtrDni, QDate Beg = {}, QDate End = {}, std::int32_t Chasa = 8)
{
    TPrisPayRow row;
    row.Columns[0] = OtrDni;
    row.BegDate = Beg;
    row.EndDate = End;
    row.Chasa = Chasa;
    return row;
}

constexpr std::int32_t P = PrisRestDay;
constexpr std::int32_t X = PrisNotEmployed;
constexpr std::int32_t O = -10001; // paid leave
constexpr std::int32_t B = -30002; // sick leave

bool Weekend(int Day)
{
    return !IsDayBitSet(June2011().WorkBits, Day);
}

} // namespace

TEST(PrisDaysTest, NotEmployedDaysFollowTheRowsPeriods)
{
    const TPrisMonthDays june = June2011();
    EXPECT_EQ(NotEmployedDays({}, june).Days, 0u);
    EXPECT_EQ(NotEmployedDays({}, june).EmployedWorkDays, 22);
    // A row whose dates lie outside the month employs the whole month.
    EXPECT_EQ(NotEmployedDays({Row(22, QDate(2010, 3, 1))}, june).Days, 0u);

    // Hired on the 10th: days 1-9 and every weekend are not employed; 15 working days remain.
    const TNotEmployed hired = NotEmployedDays({Row(15, QDate(2011, 6, 10))}, june);
    for (int d = 1; d <= 30; ++d)
        EXPECT_EQ(IsDayBitSet(hired.Days, d), d < 10 || Weekend(d)) << d;
    EXPECT_EQ(hired.EmployedWorkDays, 15);

    // Two rows: the first ends on the 10th, the second starts on the 20th; the days
    // between are employed by neither.
    const TNotEmployed split
        = NotEmployedDays({Row(8, QDate(2011, 5, 1), QDate(2011, 6, 10)), Row(7, QDate(2011, 6, 20))}, june);
    for (int d = 1; d <= 30; ++d)
        EXPECT_EQ(IsDayBitSet(split.Days, d), (d > 10 && d < 20) || Weekend(d)) << d;
    EXPECT_EQ(split.EmployedWorkDays, 17);

    // One of two rows covering the whole month makes the set empty.
    EXPECT_EQ(NotEmployedDays({Row(8, QDate(2011, 6, 10)), Row(22)}, june).Days, 0u);
}

TEST(PrisDaysTest, PrefillPlacesWhatThePayrollSaysOfTheWholeMonth)
{
    const TPrisMonthDays june = June2011();
    {
        // Every working day worked: hours on working days, rest days on weekends.
        const std::vector<TPrisPayRow> rows{Row(22)};
        TPrisDayValues days;
        bool correct = false;
        EXPECT_TRUE(PrefillDays(days, rows, june, NotEmployedDays(rows, june), correct));
        EXPECT_TRUE(correct);
        for (int d = 1; d <= 30; ++d)
            EXPECT_EQ(days[d - 1], Weekend(d) ? P : 8) << d;
        EXPECT_FALSE(days[30]);
    }
    {
        // Sick the whole month: the sick code on every working day, no hours.
        std::vector<TPrisPayRow> rows{Row(0)};
        rows[0].Columns[KindIndex(B)] = 22;
        TPrisDayValues days;
        bool correct = false;
        EXPECT_FALSE(PrefillDays(days, rows, june, NotEmployedDays(rows, june), correct));
        EXPECT_TRUE(correct);
        for (int d = 1; d <= 30; ++d)
            EXPECT_EQ(days[d - 1], Weekend(d) ? P : B) << d;
        std::vector<TDays> kinds = GatherDayKinds(rows);
        const TPrisRowSums sums = RecountDays(days, kinds, rows, june, true);
        EXPECT_TRUE(sums.Consistent);
        EXPECT_EQ(sums.ChovDni, 0);
    }
    {
        // Hired on the 10th: the weekends before stay rest days, the working days
        // before become "not employed here".
        const std::vector<TPrisPayRow> rows{Row(15, QDate(2011, 6, 10))};
        TPrisDayValues days;
        bool correct = false;
        EXPECT_TRUE(PrefillDays(days, rows, june, NotEmployedDays(rows, june), correct));
        for (int d = 1; d <= 30; ++d)
            EXPECT_EQ(days[d - 1], Weekend(d) ? P : (d < 10 ? X : 8)) << d;
    }
    {
        // Re-assigned on the 13th: the two rows' days together are the month's.
        const std::vector<TPrisPayRow> rows{Row(8, QDate(2011, 5, 1), QDate(2011, 6, 10), 8),
                                            Row(14, QDate(2011, 6, 13), {}, 6)};
        TPrisDayValues days;
        bool correct = false;
        EXPECT_TRUE(PrefillDays(days, rows, june, NotEmployedDays(rows, june), correct));
        EXPECT_TRUE(correct);
        EXPECT_EQ(days[9], 8);
        EXPECT_EQ(days[12], 6);
    }
    {
        // Leave placed before the payroll changed to a whole month worked: the days
        // of a kind no longer given take their hours again.
        const std::vector<TPrisPayRow> rows{Row(22)};
        TPrisDayValues days;
        days[0] = O;
        days[1] = -70001;
        bool correct = false;
        EXPECT_TRUE(PrefillDays(days, rows, june, NotEmployedDays(rows, june), correct));
        EXPECT_EQ(days[0], 8);
        EXPECT_EQ(days[1], 8);
    }
    {
        // A day marked "not employed" that the new payroll employs is emptied again.
        std::vector<TPrisPayRow> rows{Row(21)};
        rows[0].Columns[KindIndex(O)] = 1;
        TPrisDayValues days;
        days[1] = X;
        days[2] = O;
        bool correct = false;
        EXPECT_FALSE(PrefillDays(days, rows, june, NotEmployedDays(rows, june), correct));
        EXPECT_FALSE(correct);
        EXPECT_EQ(days[1], 0);
        EXPECT_EQ(days[2], O); // the clerk's placement of a kind still given stays
    }
}

TEST(PrisDaysTest, PaidLeaveIsPlacedByTheClerkAndThenTheHoursFollow)
{
    const TPrisMonthDays june = June2011();
    std::vector<TPrisPayRow> rows{Row(19)};
    rows[0].Columns[KindIndex(O)] = 3;
    TPrisDayValues days;
    bool correct = false;
    EXPECT_FALSE(PrefillDays(days, rows, june, NotEmployedDays(rows, june), correct));
    std::vector<TDays> kinds = GatherDayKinds(rows);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].Kind->Code, O);
    EXPECT_FALSE(RecountDays(days, kinds, rows, june, true).Consistent);
    EXPECT_EQ(kinds[0].Unplaced(), 3);
    EXPECT_EQ(FirstUnplacedKind(kinds), 0);

    // A click on a rest day places nothing; a double click passes over the weekend's
    // rest days until the kind's days are placed.
    EXPECT_FALSE(PlaceKindOnDay(days, 4, kinds[0]));
    EXPECT_TRUE(PlaceKindOnDay(days, 2, kinds[0]));
    RecountDays(days, kinds, rows, june, false);
    EXPECT_EQ(kinds[0].Unplaced(), 2);
    EXPECT_TRUE(FillKindFromDay(days, 2, 30, kinds[0])); // the 2nd holds it already
    EXPECT_EQ(days[2], O);
    EXPECT_EQ(days[3], P);
    EXPECT_EQ(days[5], O);
    EXPECT_FALSE(days[6]);
    const TPrisRowSums sums = RecountDays(days, kinds, rows, june, false);
    EXPECT_TRUE(sums.Consistent);
    EXPECT_EQ(FirstUnplacedKind(kinds), -1);
    // Placed: the remaining 19 working days receive their hours.
    EXPECT_EQ(sums.ChovDni, 19);
    EXPECT_EQ(sums.ChovChasa, 19 * 8);
    EXPECT_EQ(days[6], 8);

    // A right click clears a placed day (and a rest day), never a day not employed.
    EXPECT_TRUE(ClearDay(days, 2));
    EXPECT_EQ(days[1], 0);
    days[9] = X;
    EXPECT_FALSE(ClearDay(days, 10));
    EXPECT_TRUE(MarkRestDay(days, 2));
    EXPECT_EQ(days[1], P);
}

TEST(PrisDaysTest, TheDoubleClickStopsAtADayNotEmployed)
{
    TPrisDayValues days;
    days[4] = P;
    days[6] = X;
    const TDays kind{5, 0, &BrDniPoleTable[2]};
    EXPECT_TRUE(FillKindFromDay(days, 4, 30, kind));
    EXPECT_EQ(days[3], O);
    EXPECT_EQ(days[4], P);
    EXPECT_EQ(days[5], O);
    EXPECT_EQ(days[6], X);
    EXPECT_FALSE(days[7]);
}

TEST(PrisDaysTest, HoursAreNotFilledUnderArt114OrWithoutDaysOrKinds)
{
    const TPrisMonthDays june = June2011();
    struct TCase {
        bool chlen114;
        double otrDni;
        bool hasKinds;
        bool filled;
    };
    for (const TCase &c : {TCase{false, 22, false, true}, TCase{true, 22, false, false},
                           TCase{false, 0, false, false}, TCase{false, 0, true, true}}) {
        std::vector<TPrisPayRow> rows{Row(c.otrDni)};
        rows[0].Chlen114 = c.chlen114;
        TPrisDayValues days;
        FillHours(days, rows, june, c.hasKinds);
        EXPECT_EQ(days[0].has_value(), c.filled) << c.chlen114 << c.otrDni << c.hasKinds;
    }
    // Two rows: each day takes the hours of the first row covering it.
    const std::vector<TPrisPayRow> rows{Row(6, QDate(2011, 5, 1), QDate(2011, 6, 10), 4),
                                        Row(15, QDate(2011, 6, 8), {}, 6)};
    TPrisDayValues days;
    FillHours(days, rows, june, false);
    EXPECT_EQ(days[9], 4);
    EXPECT_EQ(days[10], 6);
    EXPECT_EQ(days[29], 6);
}

TEST(PrisDaysTest, TheRestDayKeys)
{
    EXPECT_TRUE(IsRestDayKey(Qt::Key_M, false, QStringLiteral("m")));
    EXPECT_TRUE(IsRestDayKey(Qt::Key_Minus, true, QStringLiteral("-")));
    EXPECT_FALSE(IsRestDayKey(Qt::Key_Minus, false, QStringLiteral("-")));
    EXPECT_TRUE(IsRestDayKey(0x0425, false, QStringLiteral("П")));
    EXPECT_TRUE(IsRestDayKey(0, false, QStringLiteral("п")));
    EXPECT_FALSE(IsRestDayKey(Qt::Key_8, false, QStringLiteral("8")));
}
