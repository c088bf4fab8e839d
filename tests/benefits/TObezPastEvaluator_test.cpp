/*
 * Runs the past-months evaluator against database rows built for each test and checks both its
 * results and the text log it writes. A test fills month data, payroll rows and hand-entered rows,
 * sets the count of months and the percentage where the fixture's own settings don't fit, calls
 * Evaluate and then reads the getters and the log. The fixture's benefitMonth is shared state, and
 * tests that move it do so before their first evaluator() call. The first group feeds equal months
 * to fix the choice between gross and net; the second varies where a month's amounts and days come
 * from.
 */
#include <string>

#include <gtest/gtest.h>

#include "PastEvaluatorFixture.h"

namespace {

// ---------------------------------------------------------------------------
// The choice between the share of the gross and the net.

struct ChoiceCase
{
    // The rows below fill these members by position, so a new or moved member means going through
    // every row of the table. The name also becomes the suffix of the test name, where gtest takes
    // only letters, digits and underscores.
    const char *name;
    // Spread over the 20 days worked that each month gets, so 600 means a daily gross of 30.
    double base; // base for benefits of each of the six months
    double net;  // net of each month
    // The part of the daily gross that goes into the choice: 80 of a daily 30 gives 24. With 0 the
    // gross side becomes 0 and drops out, which leaves the net.
    long double procent;
    // Set, it keeps a smaller net from winning. It changes nothing when either side is 0, since
    // there is then nothing to compare.
    bool noNetCompare;
    // The chosen side after rounding to two decimals.
    long double baza;
    // The daily gross before the percentage, rounded to two decimals, whichever side was chosen.
    long double cialaBaza;
    // The line before the last names the chosen side with its unrounded value. The note about the
    // missing comparison is there only if the flag is set and both sides are above zero.
    const char *choiceLine;
    const char *lastLine;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ChoiceCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ChoiceCase &c, std::ostream *os)
{
    *os << c.name;
}

class PastEvaluatorChoice : public PastEvaluatorFixture, public testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(PastEvaluatorChoice, TheBaseIsTheSmallerSideThatIsNotZero)
{
    // All six months are equal, so the averages are those of a single month and each case can be
    // worked out by hand: 600 / 20 = 30, 80 % of it 24, against a net of 400 / 20 = 20.
    const ChoiceCase &c = GetParam();
    addMonthData(firstPast, lastPast);
    for (QDate m = firstPast; m <= lastPast; m = m.addMonths(1))
        addEmployeeMonth(m, c.base, c.net, 20);
    evaluator().SetProcent(c.procent);
    evaluator().SetNoNetCompare(c.noNetCompare);

    evaluator().Evaluate();

    // Exact comparison works because both sides are rounded long doubles. The table writes 21.04L
    // and not 21.04, which as a double would be a different number wherever long double is wider.
    EXPECT_EQ(evaluator().GetBaza(), c.baza);
    EXPECT_EQ(evaluator().GetCialaBaza(), c.cialaBaza);
    const QStringList lines = logLines();
    // The two lines below index from the end, so a short log has to stop the test here.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], QString::fromUtf8(c.choiceLine));
    EXPECT_EQ(lines.last(), QString::fromUtf8(c.lastLine));
    // Six months of rows are complete, so no question or warning may come up.
    EXPECT_TRUE(sink.messages().empty());
}

// Equal sides go to the gross: 80 % of 30 is 24 and 480 / 20 is 24 too. The rounding case takes
// 601 / 20 = 30.05, 70 % of it is 21.035, which becomes 21.04. In the last case 401.01 / 20 =
// 20.0505 stays whole in the choice line and is cut to 20.05 only in the final one.
INSTANTIATE_TEST_SUITE_P(
    Table, PastEvaluatorChoice,
    testing::Values(
        ChoiceCase{"net_not_smaller", 600, 480, 80, false, 24, 30, "база=средно_брутно_възн(24)", "база=24"},
        ChoiceCase{"net_smaller", 600, 400, 80, false, 20, 30, "база=средно_нетно_възн(20)", "база=20"},
        ChoiceCase{"net_smaller_without_comparison", 600, 400, 80, true, 24, 30,
                   "база=средно_брутно_възн(24)(няма сравнение с нетото)", "база=24"},
        ChoiceCase{"equal_without_comparison", 600, 480, 80, true, 24, 30,
                   "база=средно_брутно_възн(24)(няма сравнение с нетото)", "база=24"},
        ChoiceCase{"no_net", 600, 0, 80, false, 24, 30, "база=средно_брутно_възн(24)", "база=24"},
        ChoiceCase{"no_net_without_comparison", 600, 0, 80, true, 24, 30, "база=средно_брутно_възн(24)", "база=24"},
        ChoiceCase{"no_percentage", 600, 480, 0, false, 24, 30, "база=средно_нетно_възн(24)", "база=24"},
        ChoiceCase{"no_percentage_without_comparison", 600, 480, 0, true, 24, 30, "база=средно_нетно_възн(24)",
                   "база=24"},
        ChoiceCase{"nothing", 0, 0, 80, false, 0, 0, "база=средно_брутно_възн(0)", "база=0"},
        ChoiceCase{"rounded_half_away_from_zero", 601, 480, 70, false, 21.04L, 30.05L,
                   "база=средно_брутно_възн(21.035)", "база=21.04"},
        ChoiceCase{"net_average_kept_to_four_decimals", 600, 401.01, 90, false, 20.05L, 30,
                   "база=средно_нетно_възн(20.0505)", "база=20.05"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The sources of a month.

class PastEvaluatorSources : public PastEvaluatorFixture
{
};

// Two past months, one from a payroll row with unpaid, sick and paid-leave days and
// one entered by hand, and the benefit month's own row: the whole log.
TEST_F(PastEvaluatorSources, PayrollRowAndHandEnteredMonthWriteTheLogLineByLine)
{
    // With two months back from March the evaluation covers January and February.
    benefitMonth = QDate(2008, 3, 1);
    addMonthData(QDate(2008, 1, 1), QDate(2008, 2, 1));
    // The two unpaid columns are added up, 2 + 1 = 3. The gross then has 15 + 3 + 1 + 1 = 20 days,
    // while the net has only the days worked and the paid leave, 15 + 1 = 16.
    addEmployeeMonth(QDate(2008, 1, 1), 500, 400, 15,
                     {{QStringLiteral("BrDniNepl"), 2}, {QStringLiteral("BrDniNeplSluz"), 1},
                      {QStringLiteral("BolnDni"), 1}, {QStringLiteral("PlatOtp_DniV"), 1}});
    addHandEntered(QDate(2008, 2, 1), 450.5, 360.25, 18, 2);
    // The benefit month's row must stay out of the past totals, which end at 1010.5 without its
    // 440. It serves the employer's daily amount alone.
    addRow(benefitMonth, {{QStringLiteral("OsnZap"), 440.0}, {QStringLiteral("OtrDni"), 22}});
    evaluator().SetPastMonthsCount(2);

    evaluator().Evaluate();

    // Must match the rulers of the log in length as well as in character, since whole lines are
    // compared.
    const QString eq = QString(50, QLatin1Char('='));
    const QString rule = QString(50, QLatin1Char('-'));
    // A running total is written with its value before the addition on both sides of the equals
    // sign; the new value first shows in the next line that uses it. The unpaid days are paid at
    // the minimum wage: 3 . 240 : 20 = 36 takes 500 to 536, and 2 . 240 : 20 = 24 takes 986.5 to
    // 1010.5. Then 1010.5 : 40 = 25.2625, 80 % of it is 20.21, and the net 760.25 : 34 is shown as
    // 22.3603.
    const QStringList expected{
        eq,
        QStringLiteral("Пресмятане на болнични на Иван Петров за 3.2008"),
        eq,
        rule,
        QStringLiteral("1.2008"),
        rule,
        QStringLiteral("всичко_бруто(0)=всичко_бруто(0)+бруто_за_месеца(500)"),
        QStringLiteral("всичко_нето(0)=всичко_нето(0)+нето_за_месеца(400)"),
        QStringLiteral("дни_за_нето(0)=дни_за_нето(0)+отр_дни(15)+дни_плат_отп(1)"),
        QStringLiteral("дни_за_бруто(0)=дни_за_бруто(0)+дни_непл_отп(3)+отраб_дни(15)+дни_болн(1)+дни_плат_отп(1)"),
        QStringLiteral("бруто_непл=дни_непл_отп(3) . МРЗ(240) : раб_дни(20)"),
        QStringLiteral("всичко_бруто(500)=всичко_бруто(500)+бруто_непл(36)"),
        rule,
        QStringLiteral("2.2008"),
        rule,
        QStringLiteral("всичко_бруто(536)=всичко_бруто(536)+бруто_за_месеца_от_таблицата(450.5)"),
        QStringLiteral("всичко_нето(400)=всичко_нето(400)+нето_за_месеца_от_таблицата(360.25)"),
        QStringLiteral("дни_за_нето(16)=дни_за_нето(16)+отр_дни_от_таблицата(18)"),
        QStringLiteral("дни_за_бруто(20)=дни_за_бруто(20)+отр_дни_от_таблицата(18)+"
                       "дни_непл_отп_от_таблицата(2)+дни_болн_от_таблицата(0)"),
        QStringLiteral("бруто_непл=дни_непл_отп(2) . МРЗ(240) : раб_дни(20)"),
        QStringLiteral("всичко_бруто(986.5)=всичко_бруто(986.5)+бруто_непл(24)"),
        rule,
        QStringLiteral("Пресмятане на базата"),
        rule,
        QStringLiteral("средно_брутно_възн=всичко_бруто(1010.5) : дни_за_бруто(40)"),
        QStringLiteral("средно_брутно_възн(25.2625)=средно_брутно_възн(25.2625) . 0.8"),
        QStringLiteral("средно_нетно_възн=всичко_нето(760.25) : дни_за_нето(34)"),
        QStringLiteral("средно_брутно_възн=20.21"),
        QStringLiteral("средно_нетно_възн=22.3603"),
        QStringLiteral("база=средно_брутно_възн(20.21)"),
        QStringLiteral("база=20.21"),
    };
    EXPECT_EQ(logLines(), expected);
    const QByteArray bytes = logBytes();
    // Checked on the raw bytes, because the encoding mark and the kind of line ending are
    // properties of the file and not of its text.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    EXPECT_TRUE(bytes.endsWith('\n'));
    EXPECT_FALSE(bytes.contains('\r'));

    EXPECT_EQ(evaluator().GetBaza(), 20.21L);
    EXPECT_EQ(evaluator().GetCialaBaza(), 25.26L);
    // The own row: 440 for 22 days worked.
    EXPECT_EQ(evaluator().GetEmployerDaily(), 20.0L);
    EXPECT_TRUE(sink.messages().empty());
}

// Six hand-entered months; rows of other people, under another key and payroll rows
// outside the months are not read.
TEST_F(PastEvaluatorSources, HandEnteredMonthsAloneGiveTheBase)
{
    addMonthData(firstPast, lastPast);
    for (QDate m = firstPast; m <= lastPast; m = m.addMonths(1))
        addHandEntered(m, 600, 480, 20);
    // The intruding rows carry 9000 for a single day, so one that slipped in would pull the
    // average far from 30. This one differs from a valid row only in the person.
    addHandEntered(QDate(2008, 2, 1), 9000, 9000, 1, 0, 0, QStringLiteral("6001010010"));
    // Same person and same past month as a valid row, but BolnGodina_Mesec names another benefit
    // month. Hand-entered months belong to one benefit month and must not be shared with others.
    db().exec(QStringLiteral("insert into dolmBoln (BolnGodina_Mesec, Godina_Mesec, IsSobst, EGN, Godina, Mesec, "
                             "OtrDni, Brutno, Netno) values ('2004-12-01 00:00:00', '2008-03-01 00:00:00', 0, ?, "
                             "2008, 7, 1, 9000, 9000)"),
              {egn});
    // One month before the first and, below, the benefit month itself: both ends of the range are
    // tested from outside.
    addEmployeeMonth(QDate(2007, 12, 1), 9000, 9000, 1);
    addEmployeeMonth(benefitMonth, 9000, 9000, 1);
    addRow(QDate(2008, 3, 1), {{QStringLiteral("OblDohod"), 9000.0}}, EmployeeVid, 2, QStringLiteral("6001010010"));

    evaluator().Evaluate();

    EXPECT_EQ(evaluator().GetBaza(), 24.0L);
    EXPECT_EQ(evaluator().GetCialaBaza(), 30.0L);
    // March is the third month, so the totals start from two months of 600, 480 and 20 days.
    EXPECT_EQ(monthBlock(QDate(2008, 3, 1)),
              (QStringList{QStringLiteral("всичко_бруто(1200)=всичко_бруто(1200)+бруто_за_месеца_от_таблицата(600)"),
                           QStringLiteral("всичко_нето(960)=всичко_нето(960)+нето_за_месеца_от_таблицата(480)"),
                           QStringLiteral("дни_за_нето(40)=дни_за_нето(40)+отр_дни_от_таблицата(20)"),
                           QStringLiteral("дни_за_бруто(40)=дни_за_бруто(40)+отр_дни_от_таблицата(20)+"
                                          "дни_непл_отп_от_таблицата(0)+дни_болн_от_таблицата(0)"),
                           QStringLiteral("бруто_непл=дни_непл_отп(0) . МРЗ(240) : раб_дни(20)"),
                           QStringLiteral("всичко_бруто(1800)=всичко_бруто(1800)+бруто_непл(0)")}));
    EXPECT_TRUE(sink.messages().empty());
}

// A month with month data and neither a payroll row nor a hand-entered row counts
// with the minimum wage and its working days, and adds nothing to the net; a month
// without month data adds no days.
TEST_F(PastEvaluatorSources, MonthDataAloneCountsTheMinimumWage)
{
    benefitMonth = QDate(2008, 4, 1);
    // Month data stops at February although March has a payroll row; the minimum wage of 250
    // differs from the 240 in other tests so that it can be told apart in the log.
    addMonthData(QDate(2008, 1, 1), QDate(2008, 2, 1), 250);
    addEmployeeMonth(QDate(2008, 1, 1), 600, 480, 20);
    addEmployeeMonth(QDate(2008, 3, 1), 700, 560, 20);
    evaluator().SetPastMonthsCount(3);
    // Must be queued before Evaluate, which asks while it runs. The answer No lets the evaluation
    // go on to a result.
    sink.answer(mrNo); // two of three rows: the question about the missing months

    evaluator().Evaluate();

    EXPECT_EQ(monthBlock(QDate(2008, 2, 1)),
              (QStringList{QStringLiteral("всичко_бруто(600)=всичко_бруто(600)+МРЗ(250)"),
                           QStringLiteral("дни_за_бруто(20)=дни_за_бруто(20)+раб_дни(20)")}));
    // The amounts of March are added without days, which raises both averages: 560 more net is
    // still divided by the 20 days of January.
    EXPECT_EQ(monthBlock(QDate(2008, 3, 1)),
              (QStringList{QStringLiteral("всичко_бруто(850)=всичко_бруто(850)+бруто_за_месеца(700)"),
                           QStringLiteral("всичко_нето(480)=всичко_нето(480)+нето_за_месеца(560)")}));
    // Seven lines from the average to the end: the average, its percentage, the net average, the
    // two results, the choice and the base.
    EXPECT_EQ(logFrom(QStringLiteral("средно_брутно_възн=всичко_бруто(1550) : дни_за_бруто(40)")).size(), 7);
    EXPECT_TRUE(logLines().contains(QStringLiteral("средно_нетно_възн=всичко_нето(1040) : дни_за_нето(20)")));
    // 1550 / 40 = 38.75; 80 % of it is 31, the net 52.
    EXPECT_EQ(evaluator().GetCialaBaza(), 38.75L);
    EXPECT_EQ(evaluator().GetBaza(), 31.0L);
}

// An owner's row with no days worked: the month's working days less its sick and
// maternity days count for the net, its working days for the gross.
TEST_F(PastEvaluatorSources, OwnersRowWithoutDaysWorkedCountsTheWorkingDays)
{
    benefitMonth = QDate(2008, 2, 1);
    addMonthData(QDate(2008, 1, 1), QDate(2008, 1, 1));
    // BolnDni and Mai4_DniV appear in the log as one number, 3 + 2 = 5. That leaves 20 - 5 = 15
    // days for the net, and 5 + 20 = 25 for the gross.
    addRow(QDate(2008, 1, 1),
           {{QStringLiteral("OsnZap"), 600.0}, {QStringLiteral("OtrDni"), 0}, {QStringLiteral("BolnDni"), 3},
            {QStringLiteral("Mai4_DniV"), 2}},
           OwnerVid);
    evaluator().SetPastMonthsCount(1);

    evaluator().Evaluate();

    // The added days come as two extra lines after the unpaid share, so the block has eight lines
    // and not the usual six.
    EXPECT_EQ(monthBlock(QDate(2008, 1, 1)),
              (QStringList{
                  QStringLiteral("всичко_бруто(0)=всичко_бруто(0)+бруто_за_месеца(600)"),
                  QStringLiteral("всичко_нето(0)=всичко_нето(0)+нето_за_месеца(600)"),
                  QStringLiteral("дни_за_нето(0)=дни_за_нето(0)+отр_дни(0)+дни_плат_отп(0)"),
                  QStringLiteral("дни_за_бруто(0)=дни_за_бруто(0)+дни_непл_отп(0)+отраб_дни(0)+дни_болн(5)+"
                                 "дни_плат_отп(0)"),
                  QStringLiteral("бруто_непл=дни_непл_отп(0) . МРЗ(240) : раб_дни(20)"),
                  QStringLiteral("всичко_бруто(600)=всичко_бруто(600)+бруто_непл(0)"),
                  QStringLiteral("дни_за_нето(0)=дни_за_нето(0)+отр_дни(15)"),
                  QStringLiteral("дни_за_бруто(5)=дни_за_бруто(5)+раб_дни(20)"),
              }));
    // 600 / 25 = 24, 80 % of it 19.2; the net 600 / 15 = 40.
    EXPECT_EQ(evaluator().GetCialaBaza(), 24.0L);
    EXPECT_EQ(evaluator().GetBaza(), 19.2L);
}

// An owner's row with days worked and an employee's row with none count their own
// days only.
TEST_F(PastEvaluatorSources, OnlyAnOwnersRowWithoutDaysWorkedAddsTheWorkingDays)
{
    benefitMonth = QDate(2008, 3, 1);
    addMonthData(QDate(2008, 1, 1), QDate(2008, 2, 1));
    // Each row meets only one half of the condition: an owner who did work, then an employee who
    // did not.
    addRow(QDate(2008, 1, 1), {{QStringLiteral("OsnZap"), 600.0}, {QStringLiteral("OtrDni"), 10}}, OwnerVid);
    addEmployeeMonth(QDate(2008, 2, 1), 0, 0, 0, {{QStringLiteral("BolnDni"), 20}});
    evaluator().SetPastMonthsCount(2);

    evaluator().Evaluate();

    for (const QDate &m : {QDate(2008, 1, 1), QDate(2008, 2, 1)}) {
        SCOPED_TRACE(m.toString(Qt::ISODate).toStdString());
        const QStringList block = monthBlock(m);
        ASSERT_EQ(block.size(), 6);
        // The fifth line always names the working days as the divisor of the unpaid share, so only
        // the last line tells whether the extra day lines were written.
        EXPECT_FALSE(block.last().contains(QStringLiteral("раб_дни"))) << block.last().toStdString();
    }
    // 10 days worked plus 20 sick days make 30; the net counts the 10 alone. Working days added by
    // mistake would show in either divisor.
    EXPECT_TRUE(logLines().contains(QStringLiteral("средно_брутно_възн=всичко_бруто(600) : дни_за_бруто(30)")));
    EXPECT_TRUE(logLines().contains(QStringLiteral("средно_нетно_възн=всичко_нето(600) : дни_за_нето(10)")));
}

// A month present in both sources counts in both.
TEST_F(PastEvaluatorSources, AMonthInBothSourcesCountsInBoth)
{
    benefitMonth = QDate(2008, 2, 1);
    addMonthData(QDate(2008, 1, 1), QDate(2008, 1, 1));
    addEmployeeMonth(QDate(2008, 1, 1), 300, 240, 10, {{QStringLiteral("BrDniNepl"), 10}});
    addHandEntered(QDate(2008, 1, 1), 250, 200, 8, 0, 2);
    evaluator().SetPastMonthsCount(1);

    evaluator().Evaluate();

    // The amounts of both sources come first and the days of both after them, so the order of the
    // lines differs from two separate months. The unpaid share is worked out per source: 10 . 240
    // : 20 = 120 for the payroll row, 0 for the other.
    EXPECT_EQ(monthBlock(QDate(2008, 1, 1)),
              (QStringList{
                  QStringLiteral("всичко_бруто(0)=всичко_бруто(0)+бруто_за_месеца(300)"),
                  QStringLiteral("всичко_нето(0)=всичко_нето(0)+нето_за_месеца(240)"),
                  QStringLiteral("всичко_бруто(300)=всичко_бруто(300)+бруто_за_месеца_от_таблицата(250)"),
                  QStringLiteral("всичко_нето(240)=всичко_нето(240)+нето_за_месеца_от_таблицата(200)"),
                  QStringLiteral("дни_за_нето(0)=дни_за_нето(0)+отр_дни(10)+дни_плат_отп(0)"),
                  QStringLiteral("дни_за_бруто(0)=дни_за_бруто(0)+дни_непл_отп(10)+отраб_дни(10)+дни_болн(0)+"
                                 "дни_плат_отп(0)"),
                  QStringLiteral("бруто_непл=дни_непл_отп(10) . МРЗ(240) : раб_дни(20)"),
                  QStringLiteral("всичко_бруто(550)=всичко_бруто(550)+бруто_непл(120)"),
                  QStringLiteral("дни_за_нето(10)=дни_за_нето(10)+отр_дни_от_таблицата(8)"),
                  QStringLiteral("дни_за_бруто(20)=дни_за_бруто(20)+отр_дни_от_таблицата(8)+"
                                 "дни_непл_отп_от_таблицата(0)+дни_болн_от_таблицата(2)"),
                  QStringLiteral("бруто_непл=дни_непл_отп(0) . МРЗ(240) : раб_дни(20)"),
                  QStringLiteral("всичко_бруто(670)=всичко_бруто(670)+бруто_непл(0)"),
              }));
    // 670 / 30; the net 440 / 18.
    EXPECT_EQ(evaluator().GetCialaBaza(), 22.33L);
}

// A past month whose month data has no working days: the days count, the unpaid
// share and its lines are left out, for a payroll row as for a hand-entered row.
TEST_F(PastEvaluatorSources, MonthDataWithoutWorkingDaysLeavesOutTheUnpaidShare)
{
    benefitMonth = QDate(2008, 3, 1);
    // The last argument sets the working days to 0. They are the divisor of the unpaid share, so
    // the share can't be worked out and must be skipped.
    addMonthData(QDate(2008, 1, 1), QDate(2008, 2, 1), 240, 0);
    addEmployeeMonth(QDate(2008, 1, 1), 400, 320, 16, {{QStringLiteral("BrDniNepl"), 4}});
    addHandEntered(QDate(2008, 2, 1), 380, 300, 15, 5);
    evaluator().SetPastMonthsCount(2);

    evaluator().Evaluate();

    // Four lines and not six. The 4 unpaid days still lengthen the divisor, which becomes 16 + 4
    // here and 15 + 5 in February.
    EXPECT_EQ(monthBlock(QDate(2008, 1, 1)),
              (QStringList{QStringLiteral("всичко_бруто(0)=всичко_бруто(0)+бруто_за_месеца(400)"),
                           QStringLiteral("всичко_нето(0)=всичко_нето(0)+нето_за_месеца(320)"),
                           QStringLiteral("дни_за_нето(0)=дни_за_нето(0)+отр_дни(16)+дни_плат_отп(0)"),
                           QStringLiteral("дни_за_бруто(0)=дни_за_бруто(0)+дни_непл_отп(4)+отраб_дни(16)+"
                                          "дни_болн(0)+дни_плат_отп(0)")}));
    EXPECT_EQ(monthBlock(QDate(2008, 2, 1)),
              (QStringList{QStringLiteral("всичко_бруто(400)=всичко_бруто(400)+бруто_за_месеца_от_таблицата(380)"),
                           QStringLiteral("всичко_нето(320)=всичко_нето(320)+нето_за_месеца_от_таблицата(300)"),
                           QStringLiteral("дни_за_нето(16)=дни_за_нето(16)+отр_дни_от_таблицата(15)"),
                           QStringLiteral("дни_за_бруто(20)=дни_за_бруто(20)+отр_дни_от_таблицата(15)+"
                                          "дни_непл_отп_от_таблицата(5)+дни_болн_от_таблицата(0)")}));
    // 780 / 40 = 19.5.
    EXPECT_EQ(evaluator().GetCialaBaza(), 19.5L);
}

// Without a payroll row in the benefit month the employer's daily amount is 0.
TEST_F(PastEvaluatorSources, NoOwnRowInTheMonthGivesNoEmployerDailyAmount)
{
    addMonthData(firstPast, lastPast);
    for (QDate m = firstPast; m <= lastPast; m = m.addMonths(1))
        addEmployeeMonth(m, 600, 480, 20);
    // A row in the right month for another person, which would give 440 / 22 = 20 if the person
    // were not checked.
    addRow(benefitMonth, {{QStringLiteral("OsnZap"), 440.0}, {QStringLiteral("OtrDni"), 22}}, EmployeeVid, 1,
           QStringLiteral("6001010010"));
    // A value left from before, so that the 0 below shows that Evaluate overwrites it.
    evaluator().SetEmployerDaily(7.5L);

    evaluator().Evaluate();

    EXPECT_EQ(evaluator().GetEmployerDaily(), 0.0L);
    EXPECT_EQ(evaluator().GetBaza(), 24.0L);
}

// Months back 0 reads six months; the log is rewritten by the next evaluation.
TEST_F(PastEvaluatorSources, NoMonthsBackMeansSixAndEachEvaluationRewritesTheLog)
{
    // Seven months have data, one more than should be read; December must not get a heading.
    addMonthData(QDate(2007, 12, 1), lastPast);
    for (QDate m = QDate(2007, 12, 1); m <= lastPast; m = m.addMonths(1))
        addEmployeeMonth(m, 600, 480, 20);
    evaluator().SetPastMonthsCount(0);

    evaluator().Evaluate();

    QStringList headings;
    const QStringList lines = logLines();
    // A heading is a line with a dashed ruler directly above and below. The title stands between
    // rulers of equals signs and is not picked up. The bounds keep both neighbours inside the
    // list.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        if (lines[i - 1].startsWith(QLatin1Char('-')) && lines[i + 1].startsWith(QLatin1Char('-')))
            headings << lines[i];
    }
    EXPECT_EQ(headings, (QStringList{QStringLiteral("1.2008"), QStringLiteral("2.2008"), QStringLiteral("3.2008"),
                                     QStringLiteral("4.2008"), QStringLiteral("5.2008"), QStringLiteral("6.2008"),
                                     QStringLiteral("Пресмятане на базата")}));
    EXPECT_EQ(evaluator().GetBaza(), 24.0L);

    // A separate evaluator with the same database and operator writes to the same log. It has none
    // of the fixture's settings, so month, person, count and percentage are all given here.
    TObezPastEvaluator second(db(), op());
    second.SetMesec(QDate(2008, 1, 1));
    second.SetEGN(egn);
    second.SetPastMonthsCount(1);
    second.SetProcent(80);
    second.Evaluate();

    const QStringList rewritten = logLines();
    // One month makes 3 title lines, 3 for the heading, 6 for the month, 3 for the heading of the
    // base and 7 for its working. More lines would mean the log was appended to.
    ASSERT_EQ(rewritten.size(), 22);
    EXPECT_EQ(rewritten[1], QStringLiteral("Пресмятане на болнични на Иван Петров за 1.2008"));
    EXPECT_EQ(rewritten[4], QStringLiteral("12.2007"));
    EXPECT_EQ(second.GetBaza(), 24.0L);
}

} // namespace
