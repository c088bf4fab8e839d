/*
 * Throws an EDolmException and catches it as EDatabaseError, so the checks show that the base
 * reference still reports the thrown class, the exact text, an empty statement and neither of the
 * two engine conditions.
 */
#include <gtest/gtest.h>

#include "EDolmException.h"

namespace {

TEST(EDolmExceptionTest, IsADatabaseErrorLoggedUnderItsOwnName)
{
    const QString text = QStringLiteral("Въведете име!\n\rРедът не е записан.");
    try {
        throw EDolmException(text);
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.className(), QStringLiteral("EDolmException"));
        EXPECT_EQ(e.message(), text) << "line breaks kept exactly";
        EXPECT_FALSE(e.isUniqueViolation());
        EXPECT_FALSE(e.isBusyOrLocked());
        EXPECT_TRUE(e.statement().isEmpty());
    }
    EXPECT_EQ(EDatabaseError(QStringLiteral("x")).className(), QStringLiteral("EDatabaseError"));
}

} // namespace
