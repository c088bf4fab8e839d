/*
 * Checks when the schedule runs the updater and when it reports a state, without a real clock,
 * file or process. The fixture hands the schedule four functions that read and change its own
 * members; a test sets a file state and age, calls Start(), then moves the clock and calls
 * Check(). Check() yields a state when the updater has run and nothing while the file is young
 * enough. The age limit depends on the last known state, so an answer also decides when the next
 * run is due.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "EQdException.h"
#include "TUpdateCheckSchedule.h"

namespace {

// A status file and an updater simulated over a clock that the test moves: each
// run of the updater writes the next answer and stamps the file with the time.
class ScheduleTest : public ::testing::Test
{
protected:
    // The functions read the members at the time of each call, so a test can change the clock or
    // the file after the schedule is made. They capture the fixture, which therefore has to
    // outlive the schedule.
    TUpdateCheckSchedule MakeSchedule()
    {
        return TUpdateCheckSchedule({
            [this] { return m_now; },
            [this] { return m_fileTime; },
            [this] {
                // Stands for a status file that exists but cannot be read; the updater itself
                // still works.
                if (m_unreadable)
                    throw EQdException(QStringLiteral("unreadable"));
                return m_fileState;
            },
            [this] {
                ++m_runs;
                m_fileState = m_nextAnswer;
                m_fileTime = m_now;
            },
        });
    }

    // Moves the clock by the pause and runs one check.
    std::optional<TUpdateCheckState> CheckAfter(int milliseconds, TUpdateCheckSchedule &schedule)
    {
        // Only the simulated clock moves; nothing waits, so hours pass in no time.
        m_now = m_now.addMSecs(milliseconds);
        return schedule.Check();
    }

    QDateTime m_now = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
    QDateTime m_fileTime; // no file
    TUpdateCheckState m_fileState = ucsUnknown;
    TUpdateCheckState m_nextAnswer = ucsNoNew;
    bool m_unreadable = false;
    int m_runs = 0;
};

TEST_F(ScheduleTest, WithoutAStatusFileTheFirstCheckRunsTheUpdater)
{
    auto schedule = MakeSchedule();
    EXPECT_EQ(schedule.Start(), ucsUnknown);
    // Start() reads the state but leaves the updater alone; even with no file the first run waits
    // for the first check.
    EXPECT_EQ(m_runs, 0);
    m_nextAnswer = ucsNewer;
    EXPECT_EQ(CheckAfter(TUpdateCheckSchedule::FirstPauseMs, schedule), ucsNewer);
    EXPECT_EQ(m_runs, 1);
    // Fresh now: the next checks report nothing.
    EXPECT_EQ(CheckAfter(TUpdateCheckSchedule::CheckIntervalMs, schedule), std::nullopt);
    EXPECT_EQ(m_runs, 1);
}

TEST_F(ScheduleTest, AFreshFileIsReportedFirstAndNotRefreshed)
{
    m_fileState = ucsNewer;
    // Ten minutes old, well within the hour allowed after a definite state.
    m_fileTime = m_now.addSecs(-10 * 60);
    auto schedule = MakeSchedule();
    EXPECT_EQ(schedule.Start(), ucsNewer);
    EXPECT_EQ(CheckAfter(TUpdateCheckSchedule::FirstPauseMs, schedule), std::nullopt);
    EXPECT_EQ(m_runs, 0);
}

TEST_F(ScheduleTest, TheAllowedAgeIsAnHourAfterADefiniteStateAndHalfAnHourAfterAnUnknownOne)
{
    struct Case {
        const char *name;
        TUpdateCheckState state;
        int allowedMinutes;
    };
    const Case cases[] = {
        {"newer", ucsNewer, 60}, {"no newer", ucsNoNew, 60}, {"unknown", ucsUnknown, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_runs = 0;
        m_fileState = c.state;
        m_fileTime = m_now;
        auto schedule = MakeSchedule();
        schedule.Start();
        // The updater repeats the state of the case, so the limit being measured belongs to that
        // state alone.
        m_nextAnswer = c.state;
        // The file is stamped with the starting time, so the time waited equals the age of the
        // file at each check.
        int waited = TUpdateCheckSchedule::FirstPauseMs;
        CheckAfter(TUpdateCheckSchedule::FirstPauseMs, schedule);
        // Checks every 30 s until the updater runs.
        while (m_runs == 0 && waited < 3 * 3600 * 1000) {
            CheckAfter(TUpdateCheckSchedule::CheckIntervalMs, schedule);
            waited += TUpdateCheckSchedule::CheckIntervalMs;
        }
        const int allowedMs = c.allowedMinutes * 60 * 1000;
        // The run comes at the first check past the limit: for 60 minutes that is later than
        // 3,600,000 ms but by no more than one interval. The three-hour bound on the loop makes a
        // schedule that runs nothing fail here instead of hanging.
        EXPECT_GT(waited, allowedMs);
        EXPECT_LE(waited, allowedMs + TUpdateCheckSchedule::CheckIntervalMs);
    }
}

TEST_F(ScheduleTest, AnUnknownAnswerShortensTheNextAge)
{
    m_fileState = ucsNoNew;
    // 61 minutes old, one past the hour that the definite state allows, so the first check runs
    // the updater.
    m_fileTime = m_now.addSecs(-61 * 60);
    auto schedule = MakeSchedule();
    schedule.Start();
    m_nextAnswer = ucsUnknown;
    EXPECT_EQ(CheckAfter(TUpdateCheckSchedule::FirstPauseMs, schedule), ucsUnknown);
    EXPECT_EQ(m_runs, 1);
    // At exactly 30 minutes the unknown answer is still accepted; the extra second below is what
    // makes it too old.
    m_now = m_fileTime.addSecs(30 * 60);
    EXPECT_EQ(schedule.Check(), std::nullopt);
    m_now = m_now.addSecs(1);
    m_nextAnswer = ucsNewer;
    EXPECT_EQ(schedule.Check(), ucsNewer);
    EXPECT_EQ(m_runs, 2);
    EXPECT_EQ(schedule.State(), ucsNewer);
}

TEST_F(ScheduleTest, AnUnreadableFileEndsTheChecksWithAnError)
{
    auto schedule = MakeSchedule();
    schedule.Start();
    m_unreadable = true;
    EXPECT_THROW(CheckAfter(TUpdateCheckSchedule::FirstPauseMs, schedule), EQdException);
    // With no file the updater runs first, and the error comes from reading its result afterwards.
    // It leaves Check() as an exception instead of turning into an unknown state.
    EXPECT_EQ(m_runs, 1);
}

} // namespace
