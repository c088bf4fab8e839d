/*
 * Checks that the change observers of a DataSet stay silent while a ScopedDisableControls lives
 * and get one call when the outermost one ends. The fixture opens a five-row table in m_ds and
 * counts observer calls in m_calls, so most tests compare that count inside and after a guard's
 * scope. rewriteAll() supplies the edits that would otherwise raise it. The last test replaces the
 * counter with a DataSetModel and counts the signals it sends.
 */
#include <gtest/gtest.h>


#include "DataSet.h"
#include "DataSetModel.h"
#include "EQdException.h"
#include "FolderDbFixture.h"
#include "ScopedDisableControls.h"

namespace {

class ScopedDisableControlsTest : public FolderDbFixture
{
protected:
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        exec(QStringLiteral("create table dolmVedom (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Ime VARCHAR(20), Suma REAL)"));
        for (int i = 1; i <= 5; ++i)
            exec(QStringLiteral("insert into dolmVedom (Ime, Suma) values (?, ?)"),
                 {QStringLiteral("Лице %1").arg(i), i});
        m_ds.setDatabase(m_db);
        m_ds.setTableName(QStringLiteral("dolmVedom"));
        m_ds.open();
        // Registered after open(), so whatever the opening reports is not counted and m_calls
        // starts from 0.
        m_ds.addChangeObserver(this, [this] { ++m_calls; });
    }

    // Edits every row: many changes of the rows and of the current record.
    void rewriteAll()
    {
        for (m_ds.first(); !m_ds.eof(); m_ds.next()) {
            m_ds.edit();
            // The record numbers run from 1 to 5, so the sums become 10 to 50, 150 together,
            // against 15 as inserted.
            m_ds.fieldByName(QStringLiteral("Suma")).setAsFloat(m_ds.recNo() * 10.0);
            m_ds.post();
        }
    }

    DataSet m_ds;
    int m_calls = 0;
};

TEST_F(ScopedDisableControlsTest, ObserversAreCalledOnceWhenTheScopeEnds)
{
    {
        ScopedDisableControls guard(m_ds);
        EXPECT_TRUE(m_ds.controlsDisabled());
        rewriteAll();
        m_ds.first();
        EXPECT_EQ(m_calls, 0);
    }
    EXPECT_FALSE(m_ds.controlsDisabled());
    EXPECT_EQ(m_calls, 1);
    // The changes were made while disabled.
    EXPECT_EQ(scalar(QStringLiteral("select sum(Suma) from dolmVedom")).toDouble(), 150.0);
    // Observed again afterwards.
    m_ds.next();
    EXPECT_EQ(m_calls, 2);
}

TEST_F(ScopedDisableControlsTest, NestedGuardsNotifyOnlyWhenTheOutermostEnds)
{
    {
        ScopedDisableControls outer(m_ds);
        {
            ScopedDisableControls inner(m_ds);
            rewriteAll();
        }
        EXPECT_EQ(m_calls, 0);
        EXPECT_TRUE(m_ds.controlsDisabled());
        m_ds.first();
        EXPECT_EQ(m_calls, 0);
    }
    EXPECT_EQ(m_calls, 1);
    // An unbalanced enable does nothing and does not go below zero.
    m_ds.enableControls();
    EXPECT_EQ(m_calls, 1);
    // One disable must be enough after the surplus enable: a count gone to -1 would only reach 0
    // here and let next() through.
    m_ds.disableControls();
    m_ds.next();
    EXPECT_EQ(m_calls, 1);
    m_ds.enableControls();
    EXPECT_EQ(m_calls, 2);
}

TEST_F(ScopedDisableControlsTest, AnExceptionReleasesTheGuard)
{
    // The throw leaves the row still being edited, so the release may not depend on a post or a
    // cancel.
    EXPECT_THROW(
        {
            ScopedDisableControls guard(m_ds);
            m_ds.first();
            m_ds.edit();
            throw EQdException(QStringLiteral("отказ"));
        },
        EQdException);
    EXPECT_FALSE(m_ds.controlsDisabled());
    EXPECT_EQ(m_calls, 1);
}

TEST_F(ScopedDisableControlsTest, EventsStillRunWhileTheControlsAreDisabled)
{
    int scrolls = 0;
    int posts = 0;
    m_ds.onAfterScroll([&scrolls](DataSet &) { ++scrolls; });
    m_ds.onAfterPost([&posts](DataSet &) { ++posts; });
    ScopedDisableControls guard(m_ds);
    rewriteAll();
    EXPECT_EQ(posts, 5);
    // A lower bound, because the loop's first() and its last next() may scroll too.
    EXPECT_GE(scrolls, 5);
}

TEST_F(ScopedDisableControlsTest, TheModelRefreshesOnceAfterAGuardedRun)
{
    m_ds.removeChangeObserver(this);
    DataSetModel model(m_ds);
    int refreshes = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&refreshes] { ++refreshes; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&refreshes] { ++refreshes; });
    {
        ScopedDisableControls guard(m_ds);
        rewriteAll();
        m_ds.append();
        m_ds.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Ново"));
        m_ds.post();
        EXPECT_EQ(refreshes, 0);
    }
    // Both signals share one counter, so a dataChanged followed by a modelReset would fail as
    // well.
    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.data(model.index(0, 2)).toDouble(), 10.0);
}

} // namespace
