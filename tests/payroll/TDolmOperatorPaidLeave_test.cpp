// The pay of the paid-leave days from an earlier base month: the base month found,
// the daily pay against the minimum wage, the currency arithmetic, and the errors
// shown in the error box without raising.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "DataSet.h"
#include "DayBits.h"
#include "MonthKey.h"
#include "PayrollRowFixture.h"

namespace {

// The first N days of the month as working days.
TDayBits firstDays(int n)
{
    TDayBits bits = 0;
    for (int day = 1; day <= n; ++day)
        SetDayBit(bits, day, true);
    return bits;
}

struct BaseRow {
    QDate month;
    int otrDni;
    double osnZap;
    double klas = 0;
    double doplPoKt = 0;
};

struct LeaveCase {
    const char *name;
    std::vector<BaseRow> earlier;
    int baseDays;       // working days of the months of the earlier rows
    int monthDays;      // working days of the row's month
    bool monthObBrDni;  // the row's month has ObBrDni
    int platOtpDni;
    int chasa;
    bool chlen114;
    double expectedSuma;
    int expectedDni;
    QStringList expectedBoxes;
};

std::ostream &operator<<(std::ostream &os, const LeaveCase &c) { return os << c.name; }

const QDate s_month(2010, 6, 1);
const QDate s_may(2010, 5, 1);
const QDate s_april(2010, 4, 1);
const QString s_noTenDays = QStringLiteral("Не е открита информация за месец\n\rс 10 или повече отработени дни");
const QString s_noDays = QStringLiteral("Не е открита информация за месец\n\rс отработени дни");

class CalcPaidLeaveTest : public PayrollRowFixture, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(CalcPaidLeaveTest, SetsThePayOfTheLeaveDays)
{
    const LeaveCase &c = GetParam();
    for (const QDate &m : {s_april, s_may})
        addMonth(m.year(), m.month(), firstDays(c.baseDays), 220.0);
    addMonth(s_month.year(), s_month.month(), firstDays(c.monthDays), 220.0);
    if (!c.monthObBrDni)
        db().exec(QStringLiteral("update dolmExt set ObBrDni=0 where Godina_Mesec=?"), {MonthKey(s_month)});
    for (const BaseRow &b : c.earlier)
        addRow(b.month, {{QStringLiteral("OtrDni"), b.otrDni},
                         {QStringLiteral("OsnZap"), b.osnZap},
                         {QStringLiteral("Klas"), b.klas},
                         {QStringLiteral("DoplPoKt"), b.doplPoKt}});
    // A later month of the person never serves as base month.
    addRow(QDate(2010, 7, 1), {{QStringLiteral("OtrDni"), 22}, {QStringLiteral("OsnZap"), 9000.0}});
    const int id = addRow(s_month, {{QStringLiteral("PlatOtp_DniV"), c.platOtpDni},
                                    {QStringLiteral("PlatOtp_Suma"), 77.0},
                                    {QStringLiteral("Chasa"), c.chasa},
                                    {QStringLiteral("Chlen114"), c.chlen114 ? 1 : 0}});
    auto row = openRow(id);

    EXPECT_NO_THROW(op().CalcPaidLeave(*row, true));

    EXPECT_EQ(op().CurRow(), row.get());
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_DOUBLE_EQ(row->fieldByName(QStringLiteral("PlatOtp_Suma")).asFloat(), c.expectedSuma);
    EXPECT_EQ(row->fieldByName(QStringLiteral("PlatOtp_DniV")).asInteger(), c.expectedDni);
    EXPECT_EQ(sink.texts(), c.expectedBoxes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcPaidLeaveTest,
    ::testing::Values(
        // 2 x (20 / 22 = 0.9091) x 50.00 = 90.91 against 2 x 220 / 22 x 8 / 8 = 20.00.
        LeaveCase{"ByWageGreater", {{s_may, 20, 1000.0}}, 20, 22, true, 2, 8, false, 90.91, 2, {}},
        // Daily (600 + 300 + 100) / 20 = 50.00; 4 hours: minimum 10.00.
        LeaveCase{"DailyPayWithSeniorityAndSupplements", {{s_may, 20, 600.0, 300.0, 100.0}}, 20, 22, true, 2, 4,
                  false, 90.91, 2, {}},
        // Daily 100 / 20 = 5.00: 2 x 0.9091 x 5 = 9.09 below the minimum's 20.00.
        LeaveCase{"ByMinimumGreater", {{s_may, 20, 100.0}}, 20, 22, true, 2, 8, false, 20.0, 2, {}},
        // The ratio is held at four decimals: 7 x 0.9091 = 6.3637, x 50 = 318.185 -> 318.19
        // (an extended 7 x 20 / 22 x 50 = 318.1818 would give 318.18).
        LeaveCase{"CurrencyArithmeticRatioAtFourDecimals", {{s_may, 20, 1000.0}}, 20, 22, true, 7, 8, false,
                  318.19, 7, {}},
        // Daily 1000.10 / 12 = 83.3417 -> 83.34; ratio 1: 1 x 83.34.
        LeaveCase{"DailyPayRoundedToCents", {{s_may, 12, 1000.10}}, 22, 22, true, 1, 8, false, 83.34, 1, {}},
        LeaveCase{"LatestMonthWithTenDaysIsTheBase", {{s_april, 20, 2000.0}, {s_may, 20, 1000.0}}, 20, 22,
                  true, 2, 8, false, 90.91, 2, {}},
        LeaveCase{"MonthWithNineDaysIsNoBase", {{s_april, 20, 2000.0}, {s_may, 9, 1000.0}}, 20, 22, true, 2, 8,
                  false, 181.82, 2, {}},
        LeaveCase{"OwnBaseBelowHalfALevIsNoPay", {{s_may, 20, 0.4999}}, 20, 22, true, 2, 8, false, 20.0, 2, {}},
        LeaveCase{"NoBaseMonth", {{s_may, 9, 1000.0}}, 20, 22, true, 2, 8, false, 77.0, 0, {s_noTenDays}},
        LeaveCase{"Art114OneDayIsABase", {{s_may, 1, 100.0}}, 22, 22, true, 2, 8, true, 200.0, 2, {}},
        LeaveCase{"Art114NoBaseMonth", {{s_may, 0, 100.0}}, 22, 22, true, 2, 8, true, 77.0, 0, {s_noDays}},
        // Without working days in the month neither share is computed and no box shown.
        LeaveCase{"MonthWithoutWorkingDays", {{s_may, 20, 1000.0}}, 20, 0, true, 2, 8, false, 0.0, 2, {}},
        // Without ObBrDni the ratio is 0: the minimum's share alone.
        LeaveCase{"MonthWithoutObBrDni", {{s_may, 20, 1000.0}}, 20, 22, false, 2, 8, false, 20.0, 2, {}}),
    [](const ::testing::TestParamInfo<LeaveCase> &info) { return std::string(info.param.name); });

TEST_F(PayrollRowFixture, CalcPaidLeaveWithoutShowErrorsStopsSilently)
{
    addWeekdayMonth(2010, 6);
    auto row = makeRow(s_month, {{QStringLiteral("PlatOtp_DniV"), 3}, {QStringLiteral("PlatOtp_Suma"), 77.0}});
    op().CalcPaidLeave(*row, false);
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_EQ(row->fieldByName(QStringLiteral("PlatOtp_DniV")).asInteger(), 0);
    EXPECT_DOUBLE_EQ(row->fieldByName(QStringLiteral("PlatOtp_Suma")).asFloat(), 77.0);
    EXPECT_TRUE(sink.texts().isEmpty());
}

// The first row of the base month has no days worked: the division fails, the error
// is shown (also without ShowErrors) and nothing is raised.
TEST_F(PayrollRowFixture, CalcPaidLeaveShowsOtherErrorsAndNeverRaises)
{
    addWeekdayMonth(2010, 5);
    addWeekdayMonth(2010, 6);
    addRow(s_may, {{QStringLiteral("OtrDni"), 0}, {QStringLiteral("OsnZap"), 500.0}});
    addRow(s_may, {{QStringLiteral("OtrDni"), 20}, {QStringLiteral("OsnZap"), 1000.0}});
    auto row = makeRow(s_month, {{QStringLiteral("PlatOtp_DniV"), 3}, {QStringLiteral("PlatOtp_Suma"), 77.0}});
    EXPECT_NO_THROW(op().CalcPaidLeave(*row, false));
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Box).size(), 1);
    EXPECT_DOUBLE_EQ(row->fieldByName(QStringLiteral("PlatOtp_Suma")).asFloat(), 77.0);
}

} // namespace
