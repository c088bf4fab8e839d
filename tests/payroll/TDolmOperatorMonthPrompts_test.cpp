// The month-data prompts opened for a number of months.

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "IMonthDataPrompts.h"
#include "OperatorFixture.h"

namespace {

// Records the month ranges asked for and answers as told.
class RecordingPrompts : public IMonthDataPrompts
{
public:
    RecordingPrompts() : m_scope(this) {}
    bool EditMonthData(QDate First, QDate Last) override
    {
        calls.push_back({First, Last});
        return answer;
    }
    // Fails the test if called, as the operations under test should ask for month data alone.
    bool EditPastMonths(QDate, const QString &) override
    {
        ADD_FAILURE() << "no past months are asked for";
        return false;
    }

    bool answer = false;
    std::vector<std::pair<QDate, QDate>> calls;

private:
    // Declared last so that answer and calls exist before the object is handed over and are
    // destroyed after the scope ends.
    ScopedMonthDataPrompts m_scope;
};

using EditMonths = bool (TDolmOperator::*)(quint16, const QDate &);

struct PromptCase {
    const char *name;
    // A member pointer lets one test body run both EditMonthsWorkDays and EditMonthsMRZ.
    EditMonths operation;
    quint16 count;
    QDate date;
    // What the prompt returns. The operation is expected to return true either way, so a cancelled
    // prompt doesn't show in its result.
    bool answer;
    // Empty for a count of zero, where no prompt may open; otherwise a single range for all the
    // months.
    std::vector<std::pair<QDate, QDate>> expectedCalls;
};

std::ostream &operator<<(std::ostream &os, const PromptCase &c) { return os << c.name; }

class EditMonthsTest : public OperatorFixture, public ::testing::WithParamInterface<PromptCase>
{
};

TEST_P(EditMonthsTest, AsksForTheRangeAndReturnsTrue)
{
    const PromptCase &c = GetParam();
    RecordingPrompts prompts;
    prompts.answer = c.answer;
    EXPECT_TRUE((op().*c.operation)(c.count, c.date));
    EXPECT_EQ(prompts.calls, c.expectedCalls);
}

// The range starts on the first of the month whatever day is passed: 17 and 31 May both give 1
// May.
const QDate s_may(2010, 5, 1);
// First day of the last month, the start included: three months from May end in July, and two from
// December 2010 end in January 2011.
const QDate s_july(2010, 7, 1);

INSTANTIATE_TEST_SUITE_P(
    Cases, EditMonthsTest,
    ::testing::Values(
        PromptCase{"WorkDaysThreeMonthsCancelled", &TDolmOperator::EditMonthsWorkDays, 3, QDate(2010, 5, 17), false,
                   {{s_may, s_july}}},
        PromptCase{"WorkDaysConfirmed", &TDolmOperator::EditMonthsWorkDays, 3, QDate(2010, 5, 17), true,
                   {{s_may, s_july}}},
        PromptCase{"MRZThreeMonthsCancelled", &TDolmOperator::EditMonthsMRZ, 3, QDate(2010, 5, 31), false,
                   {{s_may, s_july}}},
        PromptCase{"OneMonth", &TDolmOperator::EditMonthsMRZ, 1, QDate(2010, 5, 17), false, {{s_may, s_may}}},
        PromptCase{"AcrossTheYear", &TDolmOperator::EditMonthsWorkDays, 2, QDate(2010, 12, 1), false,
                   {{QDate(2010, 12, 1), QDate(2011, 1, 1)}}},
        PromptCase{"WorkDaysCountZeroAsksNothing", &TDolmOperator::EditMonthsWorkDays, 0, QDate(2010, 5, 17), true,
                   {}},
        PromptCase{"MRZCountZeroAsksNothing", &TDolmOperator::EditMonthsMRZ, 0, QDate(2010, 5, 17), true, {}}),
    [](const ::testing::TestParamInfo<PromptCase> &info) { return std::string(info.param.name); });

} // namespace
