#include <gtest/gtest.h>

#include "PastEvaluatorFixture.h"

namespace {

class PastEvaluatorSources : public PastEvaluatorFixture
{
};

TEST_F(PastEvaluatorSources, SixPayrollRowsGiveTheGrossShareWhenTheNetIsNotSmaller)
{
    addMonthData(firstPast, lastPast);
    for (QDate m = firstPast; m <= lastPast; m = m.addMonths(1))
        addEmployeeMonth(m, 600, 480, 20);

    evaluator().Evaluate();

    EXPECT_EQ(evaluator().GetBaza(), 24.0L);
    EXPECT_EQ(evaluator().GetCialaBaza(), 30.0L);
    EXPECT_EQ(evaluator().GetEmployerDaily(), 0.0L);
    EXPECT_TRUE(sink.messages().empty());
}

} // namespace
