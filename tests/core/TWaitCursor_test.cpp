/*
 * Checks that a wait-cursor guard shows the cursor when it is built and restores it when its scope
 * ends, normally or by exception. Guards reach the cursor through the global WaitCursor(), so a
 * cursor has to be installed before the guard is built. Three tests read the calls logged by a
 * recording cursor; the last installs the widget cursor and reads Qt's application-wide override
 * cursor instead.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "EQdException.h"
#include "IWaitCursor.h"
#include "RecordingWaitCursor.h"
#include "TWaitCursor.h"
#include "WidgetWaitCursor.h"

namespace {

const QStringList ShowRestore{QStringLiteral("show"), QStringLiteral("restore")};

TEST(TWaitCursor, ShowsForTheScopeAndRestoresOnEveryExit)
{
    RecordingWaitCursor cursor;
    {
        TWaitCursor wait;
        EXPECT_EQ(cursor.depth(), 1);
    }
    EXPECT_EQ(cursor.calls(), ShowRestore);

    EXPECT_THROW(
        {
            TWaitCursor wait;
            throw EQdException(QStringLiteral("грешка"));
        },
        EQdException);
    // The log accumulates over both scopes, so it now reads show, restore, show, restore.
    EXPECT_EQ(cursor.calls(), ShowRestore + ShowRestore);
    EXPECT_EQ(cursor.depth(), 0);
}

TEST(TWaitCursor, NestedGuardsStack)
{
    RecordingWaitCursor cursor;
    {
        TWaitCursor outer;
        {
            TWaitCursor inner;
            EXPECT_EQ(cursor.depth(), 2);
        }
        EXPECT_EQ(cursor.depth(), 1);
    }
    EXPECT_EQ(cursor.depth(), 0);
    EXPECT_EQ(cursor.maxDepth(), 2);
}

TEST(TWaitCursor, RestoresTheCursorItShowedAndTheInstallIsScoped)
{
    RecordingWaitCursor outer;
    {
        TWaitCursor wait; // shown on the outer cursor
        // Installed while wait is still alive and destroyed before it, so inner would log a stray
        // restore if the guard looked up the current cursor again.
        RecordingWaitCursor inner;
        EXPECT_EQ(&WaitCursor(), &inner);
        {
            ScopedWaitCursorInstall none(nullptr);
            TWaitCursor silent; // the default does nothing
        }
        EXPECT_TRUE(inner.calls().isEmpty());
    }
    EXPECT_EQ(outer.calls(), ShowRestore);
    EXPECT_EQ(&WaitCursor(), &outer);
}

TEST(TWaitCursor, TheWidgetCursorIsTheApplicationsOverrideCursor)
{
    // The override cursor outlives a single test, so one left behind earlier would spoil the null
    // check at the end.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    WidgetWaitCursor widgetCursor;
    ScopedWaitCursorInstall install(&widgetCursor);
    {
        TWaitCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            TWaitCursor inner;
        }
        // Qt stacks override cursors: ending inner pops one entry and leaves the one from outer.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
