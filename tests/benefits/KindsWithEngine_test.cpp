// The computed kinds with the payroll engine itself: its month data, statutory
// figures and row amounts.

#include <QVariantMap>

#include <gtest/gtest.h>

#include "DayBits.h"
#include "MonthKey.h"
#include "OperatorFixture.h"
#include "TObez.h"

namespace {

// addRow and addRecord both write this EGN, so the benefit records find the payroll rows of the
// same person.
const QString s_egn = QStringLiteral("7501011234");

class KindsWithEngine : public OperatorFixture
{
protected:
    // Inserts a minimal row first and then sets each given column with an update of its own.
    // Column names go into the SQL text because they cannot be bound; the values are bound.
    int addRow(const QDate &month, const QVariantMap &columns)
    {
        db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, EGN) "
                                 "values (?, 1, 0, ?, 0, ?)"),
                  {MonthKey(month), QStringLiteral("Лице"), s_egn});
        const int id = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
        for (auto it = columns.begin(); it != columns.end(); ++it)
            db().exec(QStringLiteral("update dolmVedom set %1=? where ID=?").arg(it.key()), {it.value(), id});
        return id;
    }

    // Six past months with a base for benefits of 600, a net of 480 and 20 days
    // worked, and their month data; the month's own row with 500 for 20 days.
    void addHistory(const QDate &month)
    {
        // Runs from the oldest month to the newest: for March 2011 these are September 2010 to
        // February 2011. Each row gives 600 / 20 = 30 gross and 480 / 20 = 24 net a day.
        for (int i = 6; i >= 1; --i) {
            const QDate past = month.addMonths(-i);
            addRow(past, {{QStringLiteral("OblDohod"), 600.0}, {QStringLiteral("ChistaSuma"), 480.0},
                          {QStringLiteral("OtrDni"), 20}});
            addMonth(past.year(), past.month(), DefaultWorkDayBits(past), 240);
        }
        addMonth(month.year(), month.month(), DefaultWorkDayBits(month), 240);
        // The employer's daily amount comes from this row: 500 / 20 = 25.
        addRow(month, {{QStringLiteral("OsnZap"), 500.0}, {QStringLiteral("OtrDni"), 20}});
    }

    // The days are fixed at 5, of which 3 are the employer's. args.value(i) gives an empty string
    // past the end of a short list, so an argument left out is stored as empty.
    int addRecord(const QDate &month, int vid, const QStringList &args)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, BrDniRL, UseLastMonth, "
                                 "arg1, arg2, arg3) values (?, ?, ?, 5, 3, 0, ?, ?, ?)"),
                  {MonthKey(month), s_egn, vid, args.value(0), args.value(1), args.value(2)});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }
};

TEST_F(KindsWithEngine, SickLeaveOf2011EvaluatesItsBaseAndPaysTheEmployersDaysAtTheReducedWage)
{
    const QDate march(2011, 3, 1);
    addHistory(march);
    TObez obez(db(), op());
    obez.Load(0, s_egn, addRecord(march, 1, {QString(), QStringLiteral("80"), QString()}), march);
    obez.Recalc();
    // 80 % of the gross daily 30 is 24, and the net 480 / 20 is 24 as well. The benefit below is
    // then 5 x 24 = 120.
    EXPECT_DOUBLE_EQ(obez.GetArg(1).toDouble(), 24.0);
    EXPECT_DOUBLE_EQ(obez.GetArg(3).toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(double(obez.GetSuma()), 120.0);
    // 0.7 x 25 = 17.5 a day, times 3 days.
    EXPECT_DOUBLE_EQ(double(obez.GetSumaRL()), 52.5) << "3 days at 70 % of 25";
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(KindsWithEngine, ALabourAccidentWithItsBaseSetPricesTheEmployersDaysByItsRow)
{
    const QDate march(2011, 3, 1);
    addHistory(march);
    TObez obez(db(), op());
    obez.Load(0, s_egn, addRecord(march, 6, {QStringLiteral("20"), QStringLiteral("80"), QStringLiteral("25")}),
              march);
    obez.Recalc();
    // An evaluation over the history would have given 24, as in the sick leave test, so 20 shows
    // that a base already set is kept.
    EXPECT_DOUBLE_EQ(obez.GetArg(1).toDouble(), 20.0) << "not evaluated";
    EXPECT_DOUBLE_EQ(double(obez.GetSuma()), 0.0);
    EXPECT_DOUBLE_EQ(double(obez.GetSumaRL()), 52.5);
}

TEST_F(KindsWithEngine, TheArt54BenefitIsHalfTheYearsSmallChildBenefit)
{
    const QDate march(2008, 3, 1);
    addRow(march, {});
    db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid) values (?, ?, ?, 11)"),
              {QStringLiteral("чл.54"), QStringLiteral("чл.54"), QStringLiteral("чл.54")});
    // The record needs the ID of the kind just inserted, which is separate from its InternalVid of
    // 11.
    const int vid = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    TObez obez(db(), op());
    // InitNew computes the sum on its own, without a stored record or a call of Recalc. The result
    // of 110 is half of 220.
    obez.InitNew(0, s_egn, vid, march);
    EXPECT_DOUBLE_EQ(double(obez.GetSuma()), 110.0);
}

} // namespace
