// The clearing of the payroll columns of the built-in kinds with columns of their own
// that have no record in the row's month.

#include <gtest/gtest.h>

#include "PayrollRowFixture.h"

namespace {

// Every column that the maternity and the art. 54 kinds write into a payroll row.
const QVariantMap s_filled{{QStringLiteral("Mai4_DniV"), 5},     {QStringLiteral("Mai4_DniVRL"), 2},
                           {QStringLiteral("Mai4_Boln"), 100.5}, {QStringLiteral("Mai4_BolnRL"), 20.25},
                           {QStringLiteral("Mai4_BegDate"), QStringLiteral("2011-03-01")},
                           {QStringLiteral("Mai4_Baza"), 30.0},  {QStringLiteral("Mai4_OstDni"), 40},
                           {QStringLiteral("Mai4_CialaBaza"), 33.5}, {QStringLiteral("Obez_ch54"), 75.0}};

// Six of the eight Mai4_ columns in s_filled. Mai4_DniV and Mai4_DniVRL are left out because their
// fate differs: the first depends on the year and the second is kept, so the tests check them
// separately.
const QStringList s_maternityCleared{"Mai4_Boln", "Mai4_BolnRL", "Mai4_BegDate", "Mai4_Baza", "Mai4_OstDni",
                                     "Mai4_CialaBaza"};

class ClearAbsentObezTest : public PayrollRowFixture
{
protected:
    // The base set-up runs first, because the insert below already works on its database. The kind
    // is added before a test calls ClearAbsentObez, so the operator finds it in dolmObezVid.
    void SetUp() override
    {
        PayrollRowFixture::SetUp();
        // The built-in kinds of a new firm have no art. 54 kind; the firm adds one.
        db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid) "
                                 "values ('Обезщетение чл.54', 'Обезщетение чл.54', 'Бр.дни', 11)"));
        // The ID comes from the database, so it is read back by InternalVid. A dolmObez record
        // refers to its kind by this ID, not by the 11.
        art54 = scalar(QStringLiteral("select ID from dolmObezVid where InternalVid=11")).toInt();
    }

    bool isNull(const DataSet &row, const char *column) const
    {
        return row.fieldByName(QString::fromLatin1(column)).isNull();
    }

    int art54 = 0;
};

TEST_F(ClearAbsentObezTest, KindsWithoutARecordLoseTheirColumnsButTheEmployerDays)
{
    struct Case {
        int year;
        bool maternityDaysCleared; // from 2008 CalcMai4Days computes them
    };
    // The two years lie on either side of the 2008 limit. The same filled row loses Mai4_DniV in
    // 2007 and keeps its 5 in 2011.
    for (const Case c : {Case{2007, true}, Case{2011, false}}) {
        SCOPED_TRACE(c.year);
        const auto row = makeRow(QDate(c.year, 6, 1), s_filled);
        op().ClearAbsentObez(*row);
        for (const QString &column : s_maternityCleared)
            EXPECT_TRUE(row->fieldByName(column).isNull()) << column.toStdString();
        EXPECT_TRUE(isNull(*row, "Obez_ch54"));
        EXPECT_EQ(isNull(*row, "Mai4_DniV"), c.maternityDaysCleared);
        if (!c.maternityDaysCleared)
            EXPECT_EQ(row->fieldByName(QStringLiteral("Mai4_DniV")).asInteger(), 5);
        EXPECT_EQ(row->fieldByName(QStringLiteral("Mai4_DniVRL")).asInteger(), 2) << "employer days stay";
        row->cancel();
    }
}

TEST_F(ClearAbsentObezTest, AKindWithARecordKeepsItsColumns)
{
    const auto row = makeRow(QDate(2011, 6, 1), s_filled);
    // A record of kind 2 for the same EGN and month is enough to keep the six maternity columns.
    // No art. 54 record exists yet, so Obez_ch54 is still emptied by the same call: each kind is
    // judged on its own record.
    db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, VedomID) values ('2011-06-01', ?, 2, 5, ?)"),
              {QString::fromLatin1(s_egn), row->fieldByName(QStringLiteral("ID")).asInteger()});
    op().ClearAbsentObez(*row);
    for (const QString &column : s_maternityCleared)
        EXPECT_FALSE(row->fieldByName(column).isNull()) << column.toStdString();
    EXPECT_TRUE(isNull(*row, "Obez_ch54")) << "no art. 54 record";

    db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, Suma) values ('2011-06-01', ?, ?, 75)"),
              {QString::fromLatin1(s_egn), art54});
    // The first call emptied the column, so it is filled again. Without this the second call would
    // have nothing to keep and the check for 75 would fail even with the new record in place.
    row->fieldByName(QStringLiteral("Obez_ch54")).setAsFloat(75.0);
    op().ClearAbsentObez(*row);
    EXPECT_EQ(row->fieldByName(QStringLiteral("Obez_ch54")).asFloat(), 75.0);
}

TEST_F(ClearAbsentObezTest, AKindTheFirmDoesNotHaveIsSkipped)
{
    // Takes away the kind that SetUp added. Obez_ch54 then keeps its 75 although no record backs
    // it, because the clearing goes by the kinds found in dolmObezVid.
    db().exec(QStringLiteral("delete from dolmObezVid where InternalVid=11"));
    const auto row = makeRow(QDate(2011, 6, 1), s_filled);
    op().ClearAbsentObez(*row);
    EXPECT_EQ(row->fieldByName(QStringLiteral("Obez_ch54")).asFloat(), 75.0);
    // Shows that the call did its work for the maternity kind and that the missing kind did not
    // end it early.
    EXPECT_TRUE(isNull(*row, "Mai4_Boln"));
}

} // namespace
