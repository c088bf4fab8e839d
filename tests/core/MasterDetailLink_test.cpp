/*
 * Checks that a detail data set follows the current row of its master through a MasterDetailLink.
 * The fixture prepares two small tables and a parameterised detail query; the link binds the
 * master's two key fields to that query and opens or rereads it when the master opens, moves,
 * posts or closes. Most checks read the detail through one helper that turns its rows into a
 * string. The tests also cover the times when the detail must stay put: during a master edit,
 * while the master's controls are disabled and after the link has ended.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QStringList>

#include "DataField.h"
#include "DataSet.h"
#include "FolderDbFixture.h"
#include "MasterDetailLink.h"
#include "ScopedDisableControls.h"

namespace {

// Persons (the master) and their children (the detail, keyed by the person's
// number and kind).
class MasterDetailLinkTest : public FolderDbFixture
{
protected:
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        exec(QStringLiteral("create table person (nomer integer, kind integer, name text)"));
        exec(QStringLiteral("create table child (nomer integer, kind integer, name text)"));
        for (const auto &[nomer, name] : {std::pair{1, "Ana"}, {2, "Boris"}, {3, "Vera"}})
            exec(QStringLiteral("insert into person values (?, 0, ?)"), {nomer, QString::fromLatin1(name)});
        addChild(1, 0, QStringLiteral("a1"));
        addChild(1, 0, QStringLiteral("a2"));
        // Same number as the first person but another kind: it must stay out of that person's
        // list, which proves that both key fields are bound.
        addChild(1, 1, QStringLiteral("not Ana's"));
        addChild(3, 0, QStringLiteral("v1"));

        master.setDatabase(m_db);
        master.setTableName(QStringLiteral("person"));
        detail.setDatabase(m_db);
        // Both placeholders start as null and are filled by the link; their order, number then
        // kind, must match the field names given in link(). Sorting by name makes the expected
        // strings stable.
        detail.setLiveQuery(QStringLiteral("child"), QStringLiteral("nomer=? and kind=?"),
                            {QVariant(), QVariant()}, QStringLiteral("name"));
    }

    void addChild(int nomer, int kind, const QString &name) const
    {
        exec(QStringLiteral("insert into child values (?, ?, ?)"), {nomer, kind, name});
    }

    // The names of the detail's rows, or "closed".
    QString children()
    {
        // Closed and open without rows are different states: the second gives an empty string.
        // Reading the rows moves the detail's cursor to its end.
        if (!detail.active())
            return QStringLiteral("closed");
        QStringList names;
        for (detail.first(); !detail.eof(); detail.next())
            names << detail.fieldByName(QStringLiteral("name")).asString();
        return names.join(u',');
    }

    std::unique_ptr<MasterDetailLink> link()
    {
        return std::make_unique<MasterDetailLink>(master, detail,
                                                  QStringList{QStringLiteral("nomer"), QStringLiteral("kind")});
    }

    // A link is a local of the test body, so it is destroyed before the two data sets it connects.
    DataSet master;
    DataSet detail;
};

TEST_F(MasterDetailLinkTest, DetailFollowsTheMastersCurrentRowAsItOpensAndScrolls)
{
    const auto l = link();
    EXPECT_EQ(children(), QStringLiteral("closed"));

    master.open();
    EXPECT_EQ(children(), QStringLiteral("a1,a2"));
    EXPECT_EQ(l->boundValues(), (QVariantList{1, 0}));
    master.next();
    // The second person has no children: the detail is open but empty, not closed.
    EXPECT_EQ(children(), QString());
    master.last();
    EXPECT_EQ(children(), QStringLiteral("v1"));
    // Rows are counted from 1, so this is the first person again.
    master.moveTo(1);
    EXPECT_EQ(children(), QStringLiteral("a1,a2"));

    master.close();
    EXPECT_EQ(children(), QStringLiteral("closed"));
    master.open();
    EXPECT_EQ(children(), QStringLiteral("a1,a2"));
}

TEST_F(MasterDetailLinkTest, LinkingAnOpenMasterOpensTheDetailAtOnce)
{
    master.open();
    master.last();
    // The master is already open and on its last row, so no event will follow; the link has to
    // load the detail on construction.
    const auto l = link();
    EXPECT_EQ(children(), QStringLiteral("v1"));
}

TEST_F(MasterDetailLinkTest, DetailWaitsWhileTheMasterEditsAndFollowsThePostOrTheCancel)
{
    const auto l = link();
    master.open();

    master.edit();
    // Person 3 has the child v1, so a detail that followed unposted values would show it here.
    master.fieldByName(QStringLiteral("nomer")).setAsInteger(3);
    EXPECT_EQ(children(), QStringLiteral("a1,a2"));
    master.cancel();
    EXPECT_EQ(children(), QStringLiteral("a1,a2"));

    master.edit();
    master.fieldByName(QStringLiteral("kind")).setAsInteger(1);
    EXPECT_EQ(children(), QStringLiteral("a1,a2"));
    master.post();
    // The posted key is now (1, 1), which matches the one child of that kind.
    EXPECT_EQ(children(), QStringLiteral("not Ana's"));

    // Posting rereads the detail even when the key stays.
    addChild(1, 1, QStringLiteral("added elsewhere"));
    master.edit();
    master.fieldByName(QStringLiteral("name")).setAsString(QStringLiteral("Anna"));
    master.post();
    EXPECT_EQ(children(), QStringLiteral("added elsewhere,not Ana's"));

    // The new record has no key yet; the detail keeps the rows of (1, 1) until the post makes the
    // key (3, 0).
    master.append();
    EXPECT_EQ(children(), QStringLiteral("added elsewhere,not Ana's"));
    master.fieldByName(QStringLiteral("nomer")).setAsInteger(3);
    master.fieldByName(QStringLiteral("kind")).setAsInteger(0);
    master.post();
    EXPECT_EQ(children(), QStringLiteral("v1"));
}

TEST_F(MasterDetailLinkTest, EmptyOrEmptiedMasterLeavesTheDetailEmpty)
{
    const auto l = link();
    master.open();
    while (!master.isEmpty())
        master.deleteRecord();
    EXPECT_EQ(children(), QString());
    // Without a current row both parameters become null again, and in SQL a comparison with null
    // matches no row.
    EXPECT_EQ(l->boundValues(), (QVariantList{QVariant(), QVariant()}));
}

TEST_F(MasterDetailLinkTest, PendingDetailEditIsPostedBeforeTheDetailMoves)
{
    const auto l = link();
    master.open();
    detail.first();
    detail.edit();
    detail.fieldByName(QStringLiteral("name")).setAsString(QStringLiteral("a0"));
    // Moving the master rereads the detail, which would lose the open edit unless it is posted
    // first.
    master.last();
    EXPECT_EQ(children(), QStringLiteral("v1"));
    EXPECT_EQ(count(QStringLiteral("child where name='a0'")), 1);
}

TEST_F(MasterDetailLinkTest, DisabledMasterControlsHoldTheDetailUntilTheyAreEnabled)
{
    const auto l = link();
    master.open();
    {
        ScopedDisableControls hold(master);
        master.last();
        // The master already stands on person 3; the detail catches up when the guard leaves its
        // scope.
        EXPECT_EQ(children(), QStringLiteral("a1,a2"));
    }
    EXPECT_EQ(children(), QStringLiteral("v1"));
}

TEST_F(MasterDetailLinkTest, AnEndedLinkNoLongerMovesTheDetail)
{
    auto l = link();
    master.open();
    l.reset();
    master.last();
    // The detail stays open on its last rows, even when the master closes.
    EXPECT_EQ(children(), QStringLiteral("a1,a2"));
    master.close();
    EXPECT_EQ(children(), QStringLiteral("a1,a2"));
}

} // namespace
