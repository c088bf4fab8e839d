// The maternity benefit records of a payroll row before 2008: kept, deleted,
// continued from the previous month and created for each child whose leave starts
// in the month.

#include <QSqlQuery>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "MonthKey.h"
#include "PayrollRowFixture.h"
#include "QdDates.h"
#include "TDecaInfoColl.h"

namespace {

constexpr int s_maternityVid = 2; // the built-in pregnancy and childbirth kind

class CalcMai4HelpOldTest : public PayrollRowFixture
{
protected:
    void SetUp() override
    {
        PayrollRowFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (int month = 1; month <= 6; ++month)
            addWeekdayMonth(2007, month);
    }

    // A child of the person on maternity leave from..to; returns its dolmDeca ID.
    int addChild(const QDate &birth, const QDate &from, const QDate &to)
    {
        db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, V_Otpuska_Ot, V_Otpuska_Do) "
                                 "values (?, ?, ?, ?)"),
                  {QString::fromLatin1(s_egn), birth.toString(Qt::ISODate), from.toString(Qt::ISODate),
                   to.toString(Qt::ISODate)});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    // A stored maternity record of the row.
    int addRecord(const QDate &month, int vedomId, const QString &begDate, const QVariant &deteId)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, VedomID, Arg1, Arg2, Arg6) "
                                 "values (?, ?, ?, ?, ?, ?, ?)"),
                  {MonthKey(month), QString::fromLatin1(s_egn), s_maternityVid, vedomId, begDate, 135, deteId});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    int records(const QDate &month)
    {
        return scalar(QStringLiteral("select count(*) from dolmObez where Godina_Mesec=? and Vid=?"),
                      {MonthKey(month), s_maternityVid})
            .toInt();
    }

    QVariant recordArg(const QDate &month, int arg)
    {
        return scalar(QStringLiteral("select Arg%1 from dolmObez where Godina_Mesec=? and Vid=?").arg(arg),
                      {MonthKey(month), s_maternityVid});
    }

    void run(DataSet &row, const QDate &month)
    {
        op().CalcMai4HelpOld(row, month.year(), month.month(), op().LoadChildren(QString::fromLatin1(s_egn)), false);
    }
};

TEST_F(CalcMai4HelpOldTest, ALeaveStartingInTheMonthGetsOneRecordOfItsChild)
{
    const QDate april(2007, 4, 1);
    const int child = addChild(QDate(2007, 3, 20), QDate(2007, 4, 10), QDate(2007, 8, 21));
    auto row = makeRow(april, {{QStringLiteral("Mai4_Help"), 400.0}});
    // The new record's base finds no past months; the clerk declines to enter them.
    sink.answer(mrNo);
    run(*row, april);
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_EQ(row->fieldByName(QStringLiteral("Mai4_Help")).asFloat(), 0.0);
    ASSERT_EQ(records(april), 1);
    EXPECT_EQ(recordArg(april, 1).toString(), QStringLiteral("10.04.2007"));
    EXPECT_EQ(recordArg(april, 6).toInt(), child);
    row->post();

    // A second run finds the record instead of making another (and asks nothing).
    run(*row, april);
    EXPECT_EQ(records(april), 1);
}

// The person has one record of the kind in a month: a second leave starting in the
// same month finds no record of its own and takes over the month's record (the
// benefit library's load-or-create), so the later child in list order holds it. A
// leave starting in another month makes none.
TEST_F(CalcMai4HelpOldTest, TheLastChildWhoseLeaveStartsInTheMonthHoldsTheRecord)
{
    const QDate april(2007, 4, 1);
    addChild(QDate(2007, 3, 20), QDate(2007, 4, 3), QDate(2007, 8, 14));
    const int second = addChild(QDate(2006, 3, 20), QDate(2007, 4, 23), QDate(2007, 9, 3));
    addChild(QDate(2005, 3, 20), QDate(2007, 5, 2), QDate(2007, 9, 3)); // starts in May
    auto row = makeRow(april);
    sink.answer(mrNo);
    run(*row, april);
    QStringList made;
    QSqlQuery query = db().exec(QStringLiteral("select Arg1, Arg6 from dolmObez order by ID"));
    while (query.next())
        made << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString();
    EXPECT_EQ(made, QStringList{QStringLiteral("23.04.2007 %1").arg(second)});
}

TEST_F(CalcMai4HelpOldTest, ARecordOfThePreviousMonthIsContinued)
{
    const QDate march(2007, 3, 1);
    const QDate april(2007, 4, 1);
    const int child = addChild(QDate(2007, 2, 20), QDate(2007, 3, 12), QDate(2007, 7, 24));
    const int marchRow = addRow(march);
    addRecord(march, marchRow, QStringLiteral("12.03.2007"), child);
    auto row = makeRow(april);
    run(*row, april);
    ASSERT_EQ(records(april), 1);
    EXPECT_EQ(recordArg(april, 6).toInt(), child);
    EXPECT_EQ(records(march), 1) << "the previous month's record stays";
}

TEST_F(CalcMai4HelpOldTest, AContinuedRecordWithoutChildTakesTheChildOnLeave)
{
    const QDate march(2007, 3, 1);
    const QDate april(2007, 4, 1);
    const int child = addChild(QDate(2007, 2, 20), QDate(2007, 3, 12), QDate(2007, 7, 24));
    const int marchRow = addRow(march);
    addRecord(march, marchRow, QStringLiteral("12.03.2007"), 0);
    auto row = makeRow(april);
    run(*row, april);
    ASSERT_EQ(records(april), 1);
    EXPECT_EQ(recordArg(april, 6).toInt(), child);
}

TEST_F(CalcMai4HelpOldTest, ARecordNoLongerMatchingItsChildsLeaveIsDeleted)
{
    struct Case {
        const char *name;
        QString begDate;
        bool childKnown;
        bool kept;
    };
    const QDate may(2007, 5, 1);
    for (const Case &c : {Case{"matching", QStringLiteral("12.03.2007"), true, true},
                          Case{"other start", QStringLiteral("13.03.2007"), true, false},
                          Case{"unknown child", QStringLiteral("12.03.2007"), false, false}}) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("delete from dolmObez"));
        db().exec(QStringLiteral("delete from dolmDeca"));
        db().exec(QStringLiteral("delete from dolmVedom where Godina_Mesec=?"), {MonthKey(may)});
        const int child = addChild(QDate(2007, 2, 20), QDate(2007, 3, 12), QDate(2007, 7, 24));
        auto row = makeRow(may);
        const int id = row->fieldByName(QStringLiteral("ID")).asInteger();
        addRecord(may, id, c.begDate, c.childKnown ? child : child + 100);
        run(*row, may);
        EXPECT_EQ(records(may), c.kept ? 1 : 0);
        row->cancel();
    }
}

TEST_F(CalcMai4HelpOldTest, BenefitUnderArt222TouchesNoRecord)
{
    const QDate april(2007, 4, 1);
    addChild(QDate(2007, 3, 20), QDate(2007, 4, 10), QDate(2007, 8, 21));
    auto row = makeRow(april, {{QStringLiteral("Obez_ch222"), 10.0}, {QStringLiteral("Mai4_Help"), 400.0}});
    const int id = row->fieldByName(QStringLiteral("ID")).asInteger();
    addRecord(april, id, QStringLiteral("01.01.2007"), 999);
    run(*row, april);
    EXPECT_EQ(row->fieldByName(QStringLiteral("Mai4_Help")).asFloat(), 0.0);
    EXPECT_EQ(records(april), 1);
    EXPECT_EQ(recordArg(april, 1).toString(), QStringLiteral("01.01.2007"));
}

} // namespace
