// The copy of a month's uninsured family members into another month.

#include <gtest/gtest.h>

#include "DataSet.h"
#include "EQdException.h"
#include "MonthKey.h"
#include "PayrollRowFixture.h"

namespace {

const QDate s_from(2010, 3, 1);
const QDate s_to(2010, 4, 1);

class CopyMonthChildrenTest : public PayrollRowFixture
{
protected:
    // Stores a row of dolmDeca for either kind: a family member with Rez4 at 1 and its month, or a
    // child with 0 and an invalid date, which leaves the month NULL.
    void addMember(const char *egn, const QDate &month, const QString &birth, int rez4, const QVariant &rez3)
    {
        db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, Rez4, Rez3, Godina_mesec) "
                                 "values (?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(egn), birth, rez4, rez3, month.isValid() ? MonthKey(month) : QVariant()});
    }

    // The family members of the month as "EGN birth Rez3", in ID order.
    QStringList members(const QDate &month)
    {
        QStringList list;
        DataSet rows(db());
        // Sorting by ID makes the list follow the order in which the rows were created, which the
        // expected lists rely on.
        rows.setLiveQuery(QStringLiteral("dolmDeca"), QStringLiteral("Rez4=1 and Godina_mesec=?"), {MonthKey(month)},
                          QStringLiteral("ID"));
        rows.open();
        for (rows.first(); !rows.eof(); rows.next())
            list << rows.fieldByName(QStringLiteral("Sluj_EGN")).asString() + QLatin1Char(' ')
                        + rows.fieldByName(QStringLiteral("BirthDate")).asDate().toString(Qt::ISODate)
                        + QLatin1Char(' ') + rows.fieldByName(QStringLiteral("Rez3")).asString();
        return list;
    }

    // Counts the children of everybody, to show that a copy leaves them alone.
    int children() { return scalar(QStringLiteral("select count(*) from dolmDeca where Rez4 is null or Rez4=0")).toInt(); }

    void SetUp() override
    {
        PayrollRowFixture::SetUp();
        // A fatal failure in the base SetUp ends just that function, so without this test the rows
        // below would be added through a database that may not be open.
        if (HasFatalFailure())
            return;
        // Both people have members in both months, with different births, so a row that was kept
        // can be told from one that was copied.
        addMember("1111111111", s_from, QStringLiteral("1950-01-02"), 1, QStringLiteral("майка"));
        addMember("2222222222", s_from, QStringLiteral("1985-05-06"), 1, QStringLiteral("съпруг"));
        addMember("1111111111", s_to, QStringLiteral("1940-01-01"), 1, QStringLiteral("стар"));
        addMember("2222222222", s_to, QStringLiteral("1941-01-01"), 1, QStringLiteral("стар"));
        addMember("1111111111", QDate(), QStringLiteral("2005-01-01"), 0, QVariant()); // a child
        table = std::make_unique<DataSet>(db());
        table->setLiveQuery(QStringLiteral("dolmDeca"), QString(), {}, QStringLiteral("ID"));
        table->open();
    }

    std::unique_ptr<DataSet> table;
};

TEST_F(CopyMonthChildrenTest, EveryPersonsMembersReplaceThoseOfTheTargetMonth)
{
    // An empty EGN stands for everybody.
    op().CopyMonthChildren(table.get(), QString(), s_from, s_to);
    EXPECT_EQ(members(s_to), (QStringList{"1111111111 1950-01-02 майка", "2222222222 1985-05-06 съпруг"}));
    EXPECT_EQ(members(s_from).size(), 2);
    EXPECT_EQ(children(), 1);
}

TEST_F(CopyMonthChildrenTest, OnePersonsMembersOnly)
{
    op().CopyMonthChildren(table.get(), QStringLiteral("1111111111"), s_from, s_to);
    // The other person's row of April stays. It comes first because the copied row is new and has
    // a higher ID.
    EXPECT_EQ(members(s_to), (QStringList{"2222222222 1941-01-01 стар", "1111111111 1950-01-02 майка"}));
    EXPECT_EQ(children(), 1);
}

TEST_F(CopyMonthChildrenTest, AMissingOrClosedTableFailsItsAssertion)
{
    // Turns the outcome into text, so a call that does not throw fails the comparison with a
    // readable message.
    const auto messageOf = [this](DataSet *t) {
        try {
            op().CopyMonthChildren(t, QString(), s_from, s_to);
        } catch (const EAssertionFailed &e) {
            return e.message();
        }
        return QStringLiteral("no assertion");
    };
    EXPECT_EQ(messageOf(nullptr), QStringLiteral("unassigned dataset"));
    table->close();
    EXPECT_EQ(messageOf(table.get()), QStringLiteral("dataset not open"));
    // The assertion has to come before the target month is emptied; otherwise a failed call would
    // lose its members.
    EXPECT_EQ(members(s_to).size(), 2) << "nothing deleted";
}

} // namespace
