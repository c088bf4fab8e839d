// Records of the computed kinds: a new record continuing last month's, and the
// payroll row's own columns of the kind written on save and cleared by the
// deletions.

#include <gtest/gtest.h>

#include "DataSet.h"
#include "KindsFixture.h"

namespace {

// Adds to KindsFixture one payroll row for March 2011 and a dataset opened on just that row, so a
// test can compare the values being edited with those the database holds.
class ComputedRecordTest : public KindsFixture
{
protected:
    void SetUp() override
    {
        KindsFixture::SetUp();
        // The payroll row comes first: its ID is bound into the query below, and load() needs the
        // person to have a row in the month.
        vedom = addPayroll(march, person);
        row.setDatabase(db());
        row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("ID=?"), {vedom});
        row.open();
    }

    // Reads the column straight from the database, past the dataset, so edits not yet posted don't
    // show here; inRow() gives the dataset's current value instead. The column name is pasted into
    // the SQL text and only the ID is bound.
    QVariant stored(const QString &column) const
    {
        return db().scalar(QStringLiteral("select %1 from dolmVedom where ID=?").arg(column), {vedom});
    }
    QVariant inRow(const char *column) const { return row.fieldByName(QString::fromLatin1(column)).value(); }

    // A stored maternity record: 16 days, 800, from 10 March, a base of 50, 113 days
    // left, a daily gross of 55.
    int addMaternity()
    {
        Stored s;
        // 16 is the number of Monday-to-Friday days from 10 to 31 March 2011, and 16 x 50 gives
        // the 800. Of 135 calendar days from 10 March, 22 fall in March, which leaves the 113.
        s.brDni = 16;
        s.suma = 800;
        s.args = {QStringLiteral("10.03.2011"), QStringLiteral("135"), QStringLiteral("0"), QStringLiteral("50"),
                  QStringLiteral("90"), QString(), QStringLiteral("113"), QStringLiteral("55")};
        return addObez(march, person, Mai4, s);
    }

    const QDate march = month(2011, 3);
    int vedom = 0;
    DataSet row;
};

TEST_F(ComputedRecordTest, ANewSickLeaveContinuesLastMonthsRecord)
{
    addRecord(month(2011, 2), Boln, 10, 1, {QStringLiteral("12.5"), QStringLiteral("90"), QStringLiteral("15.6")},
              false, 12.5);
    TObez obez(db(), figures);
    TAutoGenInfo preset;
    preset.BrDni = 5;
    // The preset has to be in place before InitNew(), which builds the record and takes its day
    // count from it.
    obez.SetPreset(preset);
    obez.SetHasPreset(true);
    obez.InitNew(vedom, person, Boln, march);
    EXPECT_TRUE(obez.GetUseLastMonth());
    EXPECT_EQ(obez.GetArg(1), QVariant(12.5));
    EXPECT_EQ(obez.GetArg(2), QVariant(90.0)) << "last month's, not the default of 80";
    EXPECT_EQ(obez.GetArg(3), QVariant(15.6));
    EXPECT_EQ(obez.GetBrDni(), 5);
    // The 5 preset days times the continued base of 12.5; the 10 days of February play no part.
    EXPECT_DOUBLE_EQ(double(obez.GetSuma()), 62.5);
    EXPECT_DOUBLE_EQ(double(obez.GetSumaRL()), 0.0);
    // AvgDailyWage() raises this counter, so 0 means that no payroll row was priced for an
    // employer's amount.
    EXPECT_EQ(figures.pricedRows, 0) << "no evaluation";
    EXPECT_EQ(sink.texts().size(), 1) << "last month's record had an employer sum";
}

TEST_F(ComputedRecordTest, WithoutLastMonthsRecordANewSickLeaveEvaluatesItsBase)
{
    // A base of 600 over 20 days is 30 a day, and the default 80 % of it is 24. The net is also
    // 600, so it doesn't lower the base.
    addPastMonths(march, 6, 600, 600);
    TObez obez(db(), figures);
    obez.InitNew(vedom, person, Boln, march);
    EXPECT_FALSE(obez.GetUseLastMonth());
    EXPECT_EQ(obez.GetArg(2), QVariant(80.0)) << "the seeded default";
    EXPECT_EQ(obez.GetArg(1), QVariant(24.0));
    EXPECT_EQ(obez.GetArg(3), QVariant(30.0));
    EXPECT_EQ(obez.GetValueByName(QStringLiteral("BAZA")), QVariant(24.0));
    // The two spellings of the name also show that GetValueByName() ignores case.
    obez.SetArg(1, VarNull());
    EXPECT_TRUE(VarIsNull(obez.GetValueByName(QStringLiteral("baza")))) << "a Null base stays Null";
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(ComputedRecordTest, AContinuationTakesOverOnlyTheArgumentsMarkedForIt)
{
    const int child = addChild(person, QDate());
    Stored last;
    last.brDni = 22;
    last.args = {QStringLiteral("10.03.2011"), QStringLiteral("150"), QStringLiteral("4"), QStringLiteral("50"),
                 QStringLiteral("90"), QString::number(child), QStringLiteral("99"), QStringLiteral("55")};
    addObez(month(2011, 2), person, Mai4, last);
    TObez obez(db(), figures);
    obez.InitNew(vedom, person, Mai4, march);
    EXPECT_TRUE(obez.GetUseLastMonth());
    EXPECT_EQ(obez.GetArg(1), QVariant(QDate(2011, 3, 10)));
    EXPECT_EQ(obez.GetArg(2), QVariant(150));
    EXPECT_EQ(obez.GetArg(3), QVariant(4));
    EXPECT_EQ(obez.GetArg(4), QVariant(50.0));
    EXPECT_TRUE(VarIsNull(obez.GetArg(6))) << "the child is not taken over";
    // 150 days counted from 10 March, that day included, end on 6 August. 22 of them fall in
    // March, so 150 - 22 = 128 are left and the stored 99 is dropped.
    EXPECT_EQ(obez.GetArg(7), QVariant(128)) << "computed anew: to 6 August";
    EXPECT_EQ(obez.GetArg(8), QVariant(55.0));
    // All 23 Monday-to-Friday days of March 2011, not just the 16 from the 10th on; 23 x 50 gives
    // the sum of 1150.
    EXPECT_EQ(obez.GetBrDni(), 23);
    EXPECT_DOUBLE_EQ(double(obez.GetSuma()), 1150.0);
}

TEST_F(ComputedRecordTest, SaveMirrorsTheSickLeaveIntoThePayrollRowLeftInEdit)
{
    Stored s;
    s.brDni = 5;
    s.brDniRL = 3;
    s.suma = 62.5;
    s.sumaRL = 37.5;
    s.args = {QStringLiteral("12.5"), QStringLiteral("80"), QStringLiteral("15.6")};
    const int id = addObez(march, person, Boln, s);
    const auto obez = load(id, march);
    // Save() mirrors into the dataset it was handed, so this must come before it.
    obez->SetVedomDataset(&row);
    obez->Save();

    // Save() puts the row into Edit and leaves posting to the caller. Until then the new values
    // exist only in the dataset, which is why stored() still finds Null below.
    EXPECT_EQ(row.state(), TDataSetState::Edit);
    EXPECT_TRUE(row.modified());
    EXPECT_EQ(inRow("BolnDni"), QVariant(5));
    EXPECT_EQ(inRow("BolnDniRL"), QVariant(3));
    EXPECT_EQ(inRow("Boln"), QVariant(62.5));
    EXPECT_EQ(inRow("BolnRL"), QVariant(37.5));
    EXPECT_EQ(inRow("Boln_CialaBaza"), QVariant(15.6));
    EXPECT_TRUE(inRow("Mai4_DniV").isNull()) << "another kind's columns";
    EXPECT_TRUE(stored(QStringLiteral("BolnDni")).isNull()) << "not posted";
    EXPECT_TRUE(stored(QStringLiteral("Boln_CialaBaza")).isNull());
}

TEST_F(ComputedRecordTest, SaveMirrorsOnlyTheColumnsOfItsKind)
{
    Stored art54;
    art54.suma = 120;
    art54.brDni = 2;
    const auto ch54Record = load(addObez(march, person, ch54, art54), march);
    ch54Record->SetVedomDataset(&row);
    ch54Record->Save();
    EXPECT_EQ(inRow("Obez_ch54"), QVariant(120.0));
    // The record has 2 days, but they must not land in the sick-leave day column.
    EXPECT_TRUE(inRow("BolnDni").isNull());

    Stored group;
    group.brDni = 5;
    group.suma = 50;
    group.args = {QStringLiteral("12.5"), QStringLiteral("80"), QStringLiteral("15.6")};
    const auto groupRecord = load(addObez(march, person, bolnLike, group), march);
    // The same dataset is used again, still in Edit with the first record's sum, so the Null
    // checks below cover both saves.
    groupRecord->SetVedomDataset(&row);
    groupRecord->Save();
    EXPECT_EQ(inRow("Boln_CialaBaza"), QVariant(15.6)) << "its argument's column";
    EXPECT_TRUE(inRow("Boln").isNull()) << "no sum column of its own";
    EXPECT_TRUE(inRow("BolnDni").isNull());
}

// The ways to delete a record; each must leave the payroll row in the same state.
enum class Deletion { ById, ByKind, ByGroup };

struct DeletionCase
{
    // Printed on failure and used as the test's name suffix, so it must be unique and hold only
    // letters, digits and underscores.
    const char *name;
    Deletion deletion;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DeletionCase; without it a failure would print the raw bytes.
void PrintTo(const DeletionCase &c, std::ostream *os)
{
    *os << c.name;
}

class ComputedRecordDeletion : public ComputedRecordTest, public testing::WithParamInterface<DeletionCase> {};

TEST_P(ComputedRecordDeletion, ClearsTheKindsColumnsOfThePayrollRow)
{
    const int id = addMaternity();
    const auto obez = load(id, march);
    obez->SetVedomDataset(&row);
    obez->Save();
    EXPECT_EQ(inRow("Mai4_DniV"), QVariant(16));
    EXPECT_EQ(inRow("Mai4_Boln"), QVariant(800.0));
    EXPECT_EQ(inRow("Mai4_BegDate"), QVariant(QDate(2011, 3, 10)));
    EXPECT_EQ(inRow("Mai4_Baza"), QVariant(50.0));
    EXPECT_EQ(inRow("Mai4_OstDni"), QVariant(113));
    EXPECT_EQ(inRow("Mai4_CialaBaza"), QVariant(55.0));
    // Posting puts non-zero values into the database first. Without it the columns would still be
    // Null there, and the checks after the deletion could not tell cleared from never written.
    row.post();
    ASSERT_EQ(stored(QStringLiteral("Mai4_OstDni")).toInt(), 113);

    switch (GetParam().deletion) {
    case Deletion::ById:
        obez->Delete();
        break;
    case Deletion::ByKind:
        // This call and DeleteByGroup() are not given the record's ID: they have to find it by
        // payroll row, person, month and the kind or its group.
        obez->DeleteByVid(vedom, person, Mai4, march);
        break;
    case Deletion::ByGroup:
        obez->DeleteByGroup(vedom, person, 8, march);
        break;
    }
    EXPECT_FALSE(obezExists(id));
    // The row is in Edit again, yet the cleared values are read from the database below, so the
    // deletions don't wait for a post as Save() does.
    EXPECT_EQ(row.state(), TDataSetState::Edit);
    for (const char *column : {"Mai4_DniV", "Mai4_DniVRL", "Mai4_Boln", "Mai4_BolnRL"}) {
        const QVariant value = stored(QString::fromLatin1(column));
        // Days and sums are cleared to 0, not Null. The Null check is needed because a Null
        // QVariant also converts to 0.0.
        EXPECT_FALSE(value.isNull()) << column;
        EXPECT_EQ(value.toDouble(), 0.0) << column;
    }
    // The argument columns, unlike the days and sums, go back to Null.
    for (const char *column : {"Mai4_BegDate", "Mai4_Baza", "Mai4_OstDni", "Mai4_CialaBaza"})
        EXPECT_TRUE(stored(QString::fromLatin1(column)).isNull()) << column;
}

INSTANTIATE_TEST_SUITE_P(Table, ComputedRecordDeletion,
                         testing::Values(DeletionCase{"by_id", Deletion::ById},
                                         DeletionCase{"by_kind", Deletion::ByKind},
                                         DeletionCase{"by_group", Deletion::ByGroup}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
