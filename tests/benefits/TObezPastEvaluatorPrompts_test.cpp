#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "PastEvaluatorFixture.h"

namespace {

const QString s_monthDataWarning = QStringLiteral("Не е зададена информация за работните дни и МРЗ за 6 месеца назад");
const QString s_question =
    QStringLiteral("Няма информация за пресмятане на болнични 6 месеца назад. Желаете ли да въведете?");

class PastEvaluatorPrompts : public PastEvaluatorFixture
{
protected:
    // The questions asked, each checked to be a confirmation with Yes and No.
    QStringList questions() const
    {
        QStringList out;
        for (const RecordingMessageSink::Message &m : sink.messages()) {
            if (m.kind != RecordingMessageSink::Kind::Dialog)
                continue;
            EXPECT_EQ(m.type, TMsgDlgType::mtConfirmation);
            EXPECT_TRUE(m.buttons == (TMsgDlgButtons{mbYes, mbNo}));
            out << m.text;
        }
        return out;
    }
    QStringList warnings() const
    {
        QStringList out;
        for (const RecordingMessageSink::Message &m : sink.messages()) {
            if (m.kind == RecordingMessageSink::Kind::Box && m.type == TMsgDlgType::mtWarning)
                out << m.text;
        }
        return out;
    }
    // Payroll rows of 600 gross and 480 net for 20 days in the months.
    void addRows(const QDate &first, const QDate &last)
    {
        for (QDate m = first; m <= last; m = m.addMonths(1))
            addEmployeeMonth(m, 600, 480, 20);
    }

    RecordingMonthDataPrompts prompts;
};

// Month data for four of the six months: the warning, the month-data window for the
// six months, and the months it entered are read.
TEST_F(PastEvaluatorPrompts, MissingMonthDataIsAskedForAndReadAgain)
{
    addMonthData(QDate(2008, 3, 1), lastPast);
    addRows(firstPast, lastPast);
    prompts.onMonthData = [this](QDate first, QDate last) {
        addMonthData(first, QDate(2008, 2, 1));
        (void)last;
        return true;
    };

    evaluator().Evaluate();

    EXPECT_EQ(warnings(), QStringList{s_monthDataWarning});
    ASSERT_EQ(prompts.monthDataCalls.size(), 1u);
    EXPECT_EQ(prompts.monthDataCalls[0].first, firstPast);
    EXPECT_EQ(prompts.monthDataCalls[0].second, lastPast);
    EXPECT_TRUE(prompts.pastMonthsCalls.empty());
    EXPECT_EQ(logLines().count(QStringLiteral("бруто_непл=дни_непл_отп(0) . МРЗ(240) : раб_дни(20)")), 6);
    EXPECT_EQ(evaluator().GetBaza(), 24.0L);
    EXPECT_EQ(evaluator().GetCialaBaza(), 30.0L);
}

// The window's result does not matter: when it enters nothing the evaluation goes on
// without the days of those months.
TEST_F(PastEvaluatorPrompts, MonthDataLeftMissingCountsNoDays)
{
    addMonthData(QDate(2008, 3, 1), lastPast);
    addRows(firstPast, lastPast);

    evaluator().Evaluate();

    EXPECT_EQ(warnings(), QStringList{s_monthDataWarning});
    EXPECT_EQ(prompts.monthDataCalls.size(), 1u);
    EXPECT_EQ(monthBlock(firstPast).size(), 2);
    // 3600 for 80 days: 45, 80 % of it 36; the net 2880 / 80 = 36.
    EXPECT_EQ(evaluator().GetCialaBaza(), 45.0L);
    EXPECT_EQ(evaluator().GetBaza(), 36.0L);
}

// Four payroll rows: "Yes" opens the window of past months for the benefit month and
// the person, and the months it entered count.
TEST_F(PastEvaluatorPrompts, YesEntersThePastMonthsAndTheyCount)
{
    addMonthData(firstPast, lastPast);
    addRows(QDate(2008, 3, 1), lastPast);
    prompts.onPastMonths = [this](QDate, QString) {
        addHandEntered(QDate(2008, 1, 1), 600, 480, 20);
        addHandEntered(QDate(2008, 2, 1), 600, 480, 20);
        return true;
    };
    sink.answer(mrYes);

    evaluator().Evaluate();

    EXPECT_EQ(questions(), QStringList{s_question});
    EXPECT_TRUE(warnings().isEmpty());
    ASSERT_EQ(prompts.pastMonthsCalls.size(), 1u);
    EXPECT_EQ(prompts.pastMonthsCalls[0].first, benefitMonth);
    EXPECT_EQ(prompts.pastMonthsCalls[0].second, egn);
    EXPECT_EQ(monthBlock(firstPast).first(),
              QStringLiteral("всичко_бруто(0)=всичко_бруто(0)+бруто_за_месеца_от_таблицата(600)"));
    EXPECT_EQ(evaluator().GetBaza(), 24.0L);
}

// A new hire: neither month data nor payroll rows for the first two months. The
// warning and the month-data window come first, then the question; both windows
// enter their months and the evaluation reads them all.
TEST_F(PastEvaluatorPrompts, WarningThenQuestionBothWindowsEnterTheirMonths)
{
    addMonthData(QDate(2008, 3, 1), lastPast);
    addRows(QDate(2008, 3, 1), lastPast);
    QStringList order;
    prompts.onMonthData = [&](QDate first, QDate) {
        order << QStringLiteral("month data after %1 message(s)").arg(sink.messages().size());
        addMonthData(first, QDate(2008, 2, 1));
        return true;
    };
    prompts.onPastMonths = [&](QDate, QString) {
        order << QStringLiteral("past months after %1 message(s)").arg(sink.messages().size());
        addHandEntered(QDate(2008, 1, 1), 600, 400, 20);
        addHandEntered(QDate(2008, 2, 1), 600, 400, 20);
        return true;
    };
    sink.answer(mrYes);

    evaluator().Evaluate();

    EXPECT_EQ(sink.texts(), (QStringList{s_monthDataWarning, s_question}));
    EXPECT_EQ(order, (QStringList{QStringLiteral("month data after 1 message(s)"),
                                  QStringLiteral("past months after 2 message(s)")}));
    EXPECT_EQ(rowCount(QStringLiteral("dolmExt")), 6);
    // The gross 3600 / 120 = 30, 80 % of it 24; the net (4 x 480 + 2 x 400) / 120.
    EXPECT_EQ(evaluator().GetCialaBaza(), 30.0L);
    EXPECT_EQ(evaluator().GetBaza(), 22.67L);
    EXPECT_TRUE(logLines().contains(QStringLiteral("средно_нетно_възн=22.6667")));
}

// Four payroll rows and one hand-entered month: "No" evaluates with the five months
// there are; the sixth counts with its minimum wage.
TEST_F(PastEvaluatorPrompts, NoEvaluatesWithTheMonthsThereAre)
{
    addMonthData(firstPast, lastPast);
    addRows(QDate(2008, 3, 1), lastPast);
    addHandEntered(QDate(2008, 2, 1), 600, 480, 20);
    sink.answer(mrNo);

    evaluator().Evaluate();

    EXPECT_EQ(questions(), QStringList{s_question});
    EXPECT_TRUE(prompts.pastMonthsCalls.empty());
    EXPECT_EQ(monthBlock(firstPast),
              (QStringList{QStringLiteral("всичко_бруто(0)=всичко_бруто(0)+МРЗ(240)"),
                           QStringLiteral("дни_за_бруто(0)=дни_за_бруто(0)+раб_дни(20)")}));
    // 3240 for 120 days: 27, 80 % of it 21.6; the net 2400 / 100 = 24.
    EXPECT_EQ(evaluator().GetCialaBaza(), 27.0L);
    EXPECT_EQ(evaluator().GetBaza(), 21.6L);
}

// Without a window of past months installed, "Yes" goes on as "No".
TEST_F(PastEvaluatorPrompts, YesWithoutAWindowOfPastMonthsGoesOnAsNo)
{
    ScopedMonthDataPrompts none(nullptr);
    addMonthData(firstPast, lastPast);
    addRows(QDate(2008, 3, 1), lastPast);
    sink.answer(mrYes);

    evaluator().Evaluate();

    EXPECT_EQ(questions(), QStringList{s_question});
    EXPECT_TRUE(prompts.pastMonthsCalls.empty());
    EXPECT_EQ(evaluator().GetCialaBaza(), 24.0L); // (2400 + 2 x 240) / (80 + 40)
}

// The question repeats while the months are still missing, until "No": a window that
// enters the past months of six months leaves months missing for eight.
TEST_F(PastEvaluatorPrompts, TheQuestionRepeatsUntilNo)
{
    evaluator().SetPastMonthsCount(8);
    addMonthData(QDate(2007, 11, 1), lastPast);
    prompts.onPastMonths = [this](QDate month, QString) {
        for (QDate m = month.addMonths(-6); m < month; m = m.addMonths(1)) {
            db().exec(QStringLiteral("delete from dolmBoln where Godina_Mesec=?"),
                      {m.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
            addHandEntered(m, 600, 480, 20);
        }
        return true;
    };
    sink.answer(mrYes);
    sink.answer(mrYes);
    sink.answer(mrNo);

    evaluator().Evaluate();

    const QString question =
        QStringLiteral("Няма информация за пресмятане на болнични 8 месеца назад. Желаете ли да въведете?");
    EXPECT_EQ(questions(), (QStringList{question, question, question}));
    EXPECT_EQ(prompts.pastMonthsCalls.size(), 2u);
    EXPECT_EQ(rowCount(QStringLiteral("dolmBoln")), 6);
    // 6 x 600 + 2 x 240 for 160 days: 25.5; 80 % of it 20.4, the net 24.
    EXPECT_EQ(evaluator().GetCialaBaza(), 25.5L);
    EXPECT_EQ(evaluator().GetBaza(), 20.4L);
}

// Every hand-entered row of the person under the key counts towards the months,
// also one outside the months evaluated.
TEST_F(PastEvaluatorPrompts, HandEnteredRowsOutsideTheMonthsCountForTheQuestion)
{
    addMonthData(firstPast, lastPast);
    addRows(QDate(2008, 3, 1), lastPast);
    addHandEntered(QDate(2007, 5, 1), 600, 480, 20);
    addHandEntered(QDate(2007, 6, 1), 600, 480, 20);

    evaluator().Evaluate();

    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(monthBlock(firstPast).first(), QStringLiteral("всичко_бруто(0)=всичко_бруто(0)+МРЗ(240)"));
}

// ---------------------------------------------------------------------------
// A log that cannot be written stops the evaluation before anything else happens.

class PastEvaluatorLogFailure : public PastEvaluatorPrompts
{
protected:
    void SetUp() override
    {
        PastEvaluatorPrompts::SetUp();
        // Every prompt would be reached: no month data, no past months.
        addRows(QDate(2008, 5, 1), lastPast);
        evaluator().SetBaza(11);
        evaluator().SetCialaBaza(12);
        evaluator().SetEmployerDaily(13);
        m_counts = counts();
    }

    QList<int> counts() const
    {
        return {rowCount(QStringLiteral("dolmVedom")), rowCount(QStringLiteral("dolmExt")),
                rowCount(QStringLiteral("dolmBoln"))};
    }

    void expectNothingElseChanged()
    {
        EXPECT_TRUE(sink.messages().empty());
        EXPECT_TRUE(prompts.monthDataCalls.empty());
        EXPECT_TRUE(prompts.pastMonthsCalls.empty());
        EXPECT_EQ(evaluator().GetBaza(), 11.0L);
        EXPECT_EQ(evaluator().GetCialaBaza(), 12.0L);
        EXPECT_EQ(evaluator().GetEmployerDaily(), 13.0L);
        EXPECT_EQ(counts(), m_counts);
    }

    QList<int> m_counts;
};

TEST_F(PastEvaluatorLogFailure, ALogThatCannotBeCreatedRaisesItsError)
{
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("boln.log")));
    QFile probe(logPath());
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString expected = QStringLiteral("Файлът ") + QDir::toNativeSeparators(logPath())
        + QStringLiteral(" не може да бъде създаден: ") + probe.errorString();

    try {
        evaluator().Evaluate();
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), expected);
    }

    expectNothingElseChanged();
    EXPECT_TRUE(QFileInfo(logPath()).isDir());
}

// A log on a device that takes no data: the first line fails.
TEST_F(PastEvaluatorLogFailure, ALineThatCannotBeWrittenRaisesItsError)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), logPath()));

    try {
        evaluator().Evaluate();
        FAIL() << "no error";
    } catch (const EQdException &e) {
        const QString start = QStringLiteral("Файлът ") + QDir::toNativeSeparators(logPath())
            + QStringLiteral(" не може да бъде записан: ");
        EXPECT_TRUE(e.message().startsWith(start)) << e.message().toStdString();
        EXPECT_GT(e.message().size(), start.size()) << "the system's error text";
    }

    expectNothingElseChanged();
}

} // namespace
