/*
 * Checks which button of a set a message box takes as its default and which one Escape stands for,
 * or -1 if none does.
 */
#include <gtest/gtest.h>

#include "EQdException.h"
#include "MessageSink.h"

TEST(MessageButtons, DefaultAndEscapeFollowTheFixedPreference)
{
    EXPECT_EQ(DefaultButtonOf({mbYes, mbNo}), mbYes);
    EXPECT_EQ(DefaultButtonOf({mbOK, mbCancel}), mbOK);
    EXPECT_EQ(DefaultButtonOf({mbAbort, mbRetry, mbIgnore}), mbRetry);
    EXPECT_EQ(EscapeButtonOf({mbYes, mbNo, mbCancel}), mbCancel);
    EXPECT_EQ(EscapeButtonOf({mbYes, mbNo}), mbNo);
    EXPECT_EQ(EscapeButtonOf({mbOK}), mbOK);
    EXPECT_EQ(EscapeButtonOf({mbAbort, mbRetry}), -1);
}
