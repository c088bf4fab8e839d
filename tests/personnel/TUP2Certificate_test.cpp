// The UP-2 certificate without its window: the months filled from the payroll, the
// totals check, storing, editing, reopening and deleting it all or nothing.

#include <QSqlQuery>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "OperatorFixture.h"
#include "PayrollRowBuilder.h"
#include "QStringPrinter.h"
#include "TUP2Certificate.h"

namespace {

const QString egn = QStringLiteral("7501011232");

Currency money(const char *text) { return *Currency::parse(QString::fromLatin1(text)); }

// March to June 2009: two rows in April (a second contract), no row in May, an
// owner's row of the same person in June whose income is not read.
class UP2Test : public OperatorFixture
{
protected:
    void addRow(int mesec, int nomer, double oblDohod, double brDniStaz, int vid = 2)
    {
        PayrollRowBuilder(QDate(2009, mesec, 1), nomer)
            .egn(egn)
            .vid(vid)
            .set(QStringLiteral("OblDohod"), oblDohod)
            .set(QStringLiteral("BrDniStaz"), brDniStaz)
            .set(QStringLiteral("dlujnost"), nomer == 1 ? QStringLiteral("Счетоводител") : QStringLiteral("Касиер"))
            .set(QStringLiteral("Chasa"), nomer == 1 ? 8 : 4)
            .store(db());
    }

    void fill()
    {
        addRow(3, 1, 800.0, 21);
        addRow(4, 1, 600.5, 15);
        addRow(4, 2, 200.25, 10);
        addRow(6, 1, 900.0, 21);
        addRow(6, 3, 500.0, 0, 1);
    }

    int count(const char *table) { return db().scalar(QStringLiteral("select count(*) from ") + QLatin1String(table)).toInt(); }
};

TEST_F(UP2Test, FillsAMonthPerMonthFromThePersonsEmployeeRows)
{
    fill();
    const TUP2Certificate c = TUP2Certificate::Fill(db(), op(), egn, QDate(2009, 3, 15), QDate(2009, 6, 2));
    EXPECT_EQ(c.BegPeriod, QDate(2009, 3, 1));
    EXPECT_EQ(c.EndPeriod, QDate(2009, 6, 30));
    const QList<TUP2Row> expected{
        {QDate(2009, 3, 1), QDate(2009, 3, 31), 0, 1, 0, money("800")},
        // Two rows: 25 days of service are a month and 4 days.
        {QDate(2009, 4, 1), QDate(2009, 4, 30), 0, 1, 4, money("800.75")},
        {QDate(2009, 5, 1), QDate(2009, 5, 31), 0, 0, 0, Currency()},
        {QDate(2009, 6, 1), QDate(2009, 6, 30), 0, 1, 0, money("900")},
    };
    EXPECT_EQ(c.Rows, expected);
    EXPECT_EQ(c.dohod, money("2500.75"));
    // 21 + 25 + 21 days: three months and 4 days.
    EXPECT_EQ(c.gg, 0);
    EXPECT_EQ(c.mm, 3);
    EXPECT_EQ(c.dd, 4);
    EXPECT_EQ(c.dlujnost, QStringLiteral("Счетоводител"));
    EXPECT_EQ(c.Chasa, 8);
}

TEST_F(UP2Test, BadPeriodsAndPersonsAreRefused)
{
    struct Case {
        const char *name;
        QString egn;
        QDate beg, end;
        const char *message;
    };
    const Case cases[] = {
        {"ends_before_it_begins", egn, {2009, 6, 1}, {2009, 5, 31}, "Краят на периода е преди началото му."},
        {"no_end", egn, {2009, 6, 1}, {}, "Краят на периода е преди началото му."},
        {"bad_egn", QStringLiteral("7501011233"), {2009, 3, 1}, {2009, 4, 1}, "Невалидно ЕГН: 7501011233"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TUP2Certificate::Fill(db(), op(), c.egn, c.beg, c.end);
            ADD_FAILURE() << "no error";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST_F(UP2Test, IsStoredCorrectedReopenedAndDeleted)
{
    fill();
    TUP2Certificate c = TUP2Certificate::Fill(db(), op(), egn, QDate(2009, 3, 1), QDate(2009, 6, 1));
    c.notes = QStringLiteral("Бележка с кирилица");
    c.Save(db());
    ASSERT_GT(c.ID, 0);
    EXPECT_EQ(count("dolmUP2det"), 4);

    // The clerk corrects May and the total, then saves again: the rows are replaced.
    TUP2Certificate stored = TUP2Certificate::Load(db(), c.ID);
    EXPECT_EQ(stored.Rows, c.Rows);
    EXPECT_EQ(stored.notes, c.notes);
    EXPECT_EQ(stored.dohod, c.dohod);
    stored.Rows[2].dohod = money("100");
    stored.Rows[2].dd = 5;
    stored.dohod = money("2600.75");
    stored.dlujnost = QStringLiteral("Главен счетоводител");
    stored.Save(db());
    EXPECT_EQ(stored.ID, c.ID);
    EXPECT_EQ(count("dolmUP2"), 1);
    EXPECT_EQ(count("dolmUP2det"), 4);
    const TUP2Certificate again = TUP2Certificate::Load(db(), c.ID);
    EXPECT_EQ(again.Rows, stored.Rows);
    EXPECT_EQ(again.dlujnost, QStringLiteral("Главен счетоводител"));
    EXPECT_EQ(TUP2Certificate::List(db()).size(), 1);

    TUP2Certificate::Remove(db(), c.ID);
    EXPECT_EQ(count("dolmUP2"), 0);
    EXPECT_EQ(count("dolmUP2det"), 0);
}

TEST_F(UP2Test, RowsThatDoNotSumToTheTotalAreRefusedAndNothingIsStored)
{
    fill();
    TUP2Certificate c = TUP2Certificate::Fill(db(), op(), egn, QDate(2009, 3, 1), QDate(2009, 4, 1));
    c.dohod = money("1600");
    try {
        c.Save(db());
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Сборът на доходите по месеци (1600.75 лв.) се различава от общия доход "
                                              "(1600.00 лв.) с 0.75 лв. Удостоверението не е записано."));
    }
    EXPECT_EQ(c.ID, 0);
    EXPECT_EQ(count("dolmUP2"), 0);
    EXPECT_EQ(count("dolmUP2det"), 0);
}

// A failure after the header was written takes the header back with it.
TEST_F(UP2Test, AFailureWhileSavingLeavesNothingHalfWritten)
{
    fill();
    TUP2Certificate first = TUP2Certificate::Fill(db(), op(), egn, QDate(2009, 3, 1), QDate(2009, 3, 1));
    first.Save(db());
    TUP2Certificate second = TUP2Certificate::Fill(db(), op(), egn, QDate(2009, 3, 1), QDate(2009, 4, 1));
    // The rows' table refuses every insert from now on.
    db().exec(QStringLiteral("create trigger refuse_rows before insert on dolmUP2det "
                             "begin select raise(abort, 'refused'); end"));
    EXPECT_ANY_THROW(second.Save(db()));
    EXPECT_EQ(second.ID, 0);
    EXPECT_EQ(count("dolmUP2"), 1);
    // Editing the stored one fails the same way and keeps its header and rows.
    first.dlujnost = QStringLiteral("Друга");
    EXPECT_ANY_THROW(first.Save(db()));
    EXPECT_EQ(count("dolmUP2det"), 1);
    EXPECT_EQ(TUP2Certificate::Load(db(), first.ID).dlujnost, QStringLiteral("Счетоводител"));
}

} // namespace
