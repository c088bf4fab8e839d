#include <gtest/gtest.h>

#include "TDolmOperator.h"

TEST(TDolmOperator, FirmDataStartStaleAndCanBeMarkedAgain)
{
    TDolmOperator op;
    EXPECT_TRUE(op.FirmaStale());
    op.MarkFirmaStale();
    EXPECT_TRUE(op.FirmaStale());
}
