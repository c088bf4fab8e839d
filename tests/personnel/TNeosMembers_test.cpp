/*
 * Tests TNeosMembers, which keeps the member rows of a person's month and the BroiNeosig count on
 * the payroll row equal. A test stores members and a count, creates the object and calls Open(),
 * which evens out the two, and then adds, changes or deletes members. The results are read from
 * the tables and also from the open datasets, because a refused change must be undone in both. The
 * lock, the stored rows and the count have to be set before Open().
 */
#include <gtest/gtest.h>

#include <string>

#include <QDate>

#include "DecaFixture.h"
#include "EQdException.h"
#include "TNeosMembers.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// In an EGN the month is raised by 40 for births from 2000 on: 02 41 01 is read as year 2002,
// month 41 - 40 = 1, day 1.
constexpr const char *s_memberEgn = "0241010007"; // born 1.1.2002
constexpr const char *s_otherEgn = "8001011234";

class NeosMembersTest : public DecaFixture
{
protected:
    // Writes past the dataset and refreshes it, so that the object sees the new count while the
    // row stays in browse.
    void setBroiNeosig(int value)
    {
        db().exec(QStringLiteral("update dolmVedom set BroiNeosig = ? where ID = ?"), {value, employee});
        rows.refresh();
    }
    // The payroll row's post is refused from now on.
    void refusePosts()
    {
        // Throwing before the post stands for any failure in saving the count, after the member
        // change has already been made.
        rows.onBeforePost([](DataSet &) { throw EQdException(QStringLiteral("Редът е отказан")); });
    }
};

struct OpenCase {
    const char *name;
    // The count before opening. The rows shown afterwards are the larger of this and the stored
    // members: a count of 3 with 1 member gives 3 rows, 2 of them placeholders, and a count of 1
    // with 2 members is raised to 2.
    int broiNeosig;
    int storedMembers;
    int shownRows;
    int placeholders;  // rows without an EGN
    int broiAfter;
};

class NeosMembersOpen : public NeosMembersTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(NeosMembersOpen, KeepsTheCountAndTheRowsInStep)
{
    const OpenCase &c = GetParam();
    for (int i = 0; i < c.storedMembers; ++i)
        storeMember(march, QString::fromLatin1(s_memberEgn));
    storeMember(march.addMonths(-1), QString::fromLatin1(s_memberEgn)); // another month
    setBroiNeosig(c.broiNeosig);

    TNeosMembers members(rows, view, 2011, 3);
    members.Open();

    EXPECT_FALSE(members.ViewOnly());
    EXPECT_EQ(members.Count(), c.shownRows);
    // One more than shown, because the member of February is stored as well and must be neither
    // counted nor touched.
    EXPECT_EQ(storedMembers(), c.shownRows + 1);
    // A placeholder is a member row of this person and month whose Rez3, the column for the
    // member's EGN, is null.
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmDeca where Rez4 = 1 and Rez3 is null "
                                   "and Godina_mesec = '2011-03-01' and Sluj_EGN = ?"),
                    {QString::fromLatin1(s_egn)}),
              c.placeholders);
    EXPECT_EQ(storedBroiNeosig(), c.broiAfter);
    EXPECT_EQ(members.BroiNeosig(), c.broiAfter);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_TRUE(sink.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, NeosMembersOpen,
                         testing::Values(OpenCase{"placeholders_added", 3, 1, 3, 2, 3},
                                         OpenCase{"count_raised_to_the_rows", 1, 2, 2, 0, 2},
                                         OpenCase{"placeholders_for_all", 2, 0, 2, 2, 2},
                                         OpenCase{"in_step", 2, 2, 2, 0, 2},
                                         OpenCase{"none", 0, 0, 0, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(NeosMembersTest, ALockedMonthIsOnlyShown)
{
    storeMember(march, QString::fromLatin1(s_memberEgn));
    // The count of 3 does not match the single member. In an open month two placeholders would be
    // added, so one row and an unchanged 3 show that nothing was evened out.
    setBroiNeosig(3);
    host.locked = true;
    TNeosMembers members(rows, view, 2011, 3);
    members.Open();

    EXPECT_TRUE(members.ViewOnly());
    EXPECT_EQ(members.Count(), 1);
    EXPECT_FALSE(members.CanAdd());
    EXPECT_FALSE(members.CanChange());
    EXPECT_FALSE(members.Add(QString::fromLatin1(s_otherEgn)));
    EXPECT_FALSE(members.Delete());
    EXPECT_EQ(storedMembers(), 1);
    EXPECT_EQ(storedBroiNeosig(), 3);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    // value(0) gives an empty string for an empty list, so a missing warning fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(sink.texts(Kind::Box).value(0), s_lockWarning);
}

TEST_F(NeosMembersTest, AddChangeAndDeleteKeepTheCountStored)
{
    TNeosMembers members(rows, view, 2011, 3);
    members.Open();
    ASSERT_TRUE(members.Add(QString::fromLatin1(s_memberEgn)));
    ASSERT_TRUE(members.Add(QString::fromLatin1(s_otherEgn)));
    EXPECT_EQ(storedMembers(), 2);
    EXPECT_EQ(storedBroiNeosig(), 2);

    // ChangeEgn and Delete work on the current member, so the cursor is set first. The same row is
    // changed and then deleted, which leaves only the second EGN.
    members.Members().first();
    ASSERT_TRUE(members.ChangeEgn(QStringLiteral("7501011232")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from dolmDeca where Rez3 = '7501011232'")), 1);

    ASSERT_TRUE(members.Delete());
    EXPECT_EQ(storedMembers(), 1);
    EXPECT_EQ(members.Count(), 1);
    EXPECT_EQ(storedBroiNeosig(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select Rez3 from dolmDeca where Rez4 = 1")).toString(),
              QString::fromLatin1(s_otherEgn));
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
}

TEST_F(NeosMembersTest, SixMembersAreTheMost)
{
    for (int i = 0; i < 6; ++i)
        storeMember(march, QString::fromLatin1(s_memberEgn));
    setBroiNeosig(6);
    TNeosMembers members(rows, view, 2011, 3);
    members.Open();
    EXPECT_FALSE(members.CanAdd());
    // The limit of six stops only additions. Existing members can still be changed.
    EXPECT_TRUE(members.CanChange());
    EXPECT_FALSE(members.Add(QString::fromLatin1(s_otherEgn)));
    EXPECT_EQ(storedMembers(), 6);
}

TEST_F(NeosMembersTest, ARefusedRowPostRollsTheMemberChangeBack)
{
    storeMember(march, QString::fromLatin1(s_memberEgn));
    setBroiNeosig(1);
    TNeosMembers members(rows, view, 2011, 3);
    members.Open();
    // Set after Open() so that the object starts from a normal state and only the later changes
    // are refused.
    refusePosts();

    EXPECT_FALSE(members.Add(QString::fromLatin1(s_otherEgn)));
    EXPECT_FALSE(members.Delete());

    EXPECT_EQ(storedMembers(), 1);
    EXPECT_EQ(members.Count(), 1);
    // The open dataset must show the old member again, not only the table.
    EXPECT_EQ(members.Members().fieldByName(QStringLiteral("Rez3")).asString(), QString::fromLatin1(s_memberEgn));
    EXPECT_EQ(storedBroiNeosig(), 1);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("BroiNeosig")).asInteger(), 1);
    // One message for each of the two calls: the exception is shown to the user and the caller
    // just gets false.
    EXPECT_EQ(sink.texts(Kind::Exception),
              (QStringList{QStringLiteral("Редът е отказан"), QStringLiteral("Редът е отказан")}));
}

TEST_F(NeosMembersTest, ARefusedRowPostAtOpeningStoresNoPlaceholder)
{
    // With three members stored below, a count of 2 makes Open() raise it to 3. That post is
    // refused, so the stored count stays 2 and the row returns to browse.
    setBroiNeosig(2);
    refusePosts();
    storeMember(march, QString::fromLatin1(s_memberEgn));
    storeMember(march, QString::fromLatin1(s_memberEgn));
    storeMember(march, QString::fromLatin1(s_memberEgn));
    TNeosMembers members(rows, view, 2011, 3);
    members.Open();
    EXPECT_EQ(storedMembers(), 3);
    EXPECT_EQ(storedBroiNeosig(), 2);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    // The failure is reported once and does not leave Open() as an exception.
    EXPECT_EQ(sink.texts(Kind::Exception).size(), 1);
}

TEST(NeosMembersEgn, OnlyAnEgnWithABirthDateIsAccepted)
{
    EXPECT_TRUE(TNeosMembers::IsValidEgn(QString::fromLatin1(s_memberEgn)));
    EXPECT_TRUE(TNeosMembers::IsValidEgn(QStringLiteral("7501011232")));
    EXPECT_FALSE(TNeosMembers::IsValidEgn(QString()));
    // The month part is 13, which is no month in any century's form, so no birth date can be read
    // from it.
    EXPECT_FALSE(TNeosMembers::IsValidEgn(QStringLiteral("7513011232")));
    EXPECT_FALSE(TNeosMembers::IsValidEgn(QStringLiteral("12345")));
}

} // namespace
