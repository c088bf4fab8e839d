// The working days and the hours per day of a payroll row, and the upgrade step that
// fills the insured-service days with them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "CatalogueResolvers.h"
#include "DataVersion.h"
#include "InitializeTables.h"
#include "MigrationSteps.h"
#include "OldDatabaseFixture.h"
#include "PayrollRowBuilder.h"
#include "PayrollRowFixture.h"
#include "PrimaryIndexResolver.h"
#include "RecordingWaitingForm.h"
#include "TRestInfo.h"

namespace {

const QDate s_june2011(2011, 6, 1); // 22 working days, Wednesday the 1st

// One case for WorkDaysOfRow. The columns map holds just the payroll fields the case depends on,
// and days is the count expected for that row in that month.
struct WorkDaysCase {
    const char *name;
    int year;
    int month;
    bool monthStored; // Monday to Friday stored as the month's working days
    QVariantMap columns;
    int days;
};

// googletest finds this overload through the argument's type, so it must stay in the struct's
// namespace. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const WorkDaysCase &c, std::ostream *os)
{
    *os << c.name;
}

class WorkDaysOfRowTable : public PayrollRowFixture, public testing::WithParamInterface<WorkDaysCase>
{
};

TEST_P(WorkDaysOfRowTable, CountsTheRowsWorkingDays)
{
    const WorkDaysCase &c = GetParam();
    // Cases without a stored month pin a difference: a whole-month row then counts 0 days, while a
    // row with a BegDate inside the month still gets 15, counted from the calendar.
    if (c.monthStored)
        addWeekdayMonth(c.year, c.month);
    const auto row = makeRow(QDate(c.year, c.month, 1), c.columns);
    EXPECT_EQ(op().WorkDaysOfRow(c.year, c.month, *row), c.days);
}

// June 2011 has 3+5+5+5+4 = 22 weekdays. From the 10th 1+5+5+4 = 15 remain, up to the 15th there
// are 3+5+3 = 11, and from the 6th to the 17th 5+5 = 10. The Chlen114 results agree with 40 hours
// shared out: 40/4 = 10 days, and 40/8 = 5 when Chasa is 0. In these cases DniObez_ch222 wins over
// both the dates and Chlen114, and Vid 1 switches the Chlen114 count off.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkDaysOfRowTable,
    testing::Values(
        WorkDaysCase{"whole_month", 2011, 6, true, {}, 22},
        WorkDaysCase{"hired_on_the_10th", 2011, 6, true, cols({{"BegDate", "2011-06-10"}}), 15},
        WorkDaysCase{"left_on_the_15th", 2011, 6, true, cols({{"EndDate", "2011-06-15"}}), 11},
        WorkDaysCase{"hired_and_left", 2011, 6, true,
                     cols({{"BegDate", "2011-06-06"}, {"EndDate", "2011-06-17"}}), 10},
        WorkDaysCase{"dates_outside_the_month_ignored", 2011, 6, true,
                     cols({{"BegDate", "2011-05-10"}, {"EndDate", "2011-07-15"}}), 22},
        WorkDaysCase{"empty_dates_ignored", 2011, 6, true,
                     cols({{"BegDate", "1899-12-30"}, {"EndDate", "1899-12-30"}}), 22},
        WorkDaysCase{"benefit_days_art_222_instead", 2011, 6, true,
                     cols({{"BegDate", "2011-06-10"}, {"DniObez_ch222", 5}}), 5},
        WorkDaysCase{"art_114_from_2009", 2011, 6, true, cols({{"Chlen114", 1}, {"Chasa", 4}}), 10},
        WorkDaysCase{"art_114_before_2009", 2008, 6, true, cols({{"Chlen114", 1}, {"Chasa", 4}}), 0},
        WorkDaysCase{"art_114_without_hours_as_a_full_day", 2011, 6, true,
                     cols({{"Chlen114", 1}, {"Chasa", 0}}), 5},
        WorkDaysCase{"art_114_owner_row_counts_days", 2011, 6, true,
                     cols({{"Chlen114", 1}, {"Chasa", 4}, {"Vid", 1}}), 22},
        WorkDaysCase{"art_114_with_benefit_days_art_222", 2011, 6, true,
                     cols({{"Chlen114", 1}, {"Chasa", 4}, {"DniObez_ch222", 3}}), 3},
        WorkDaysCase{"month_without_data_has_no_working_days", 2011, 6, false, {}, 0},
        WorkDaysCase{"month_without_data_counts_weekdays_from_a_date", 2011, 6, false,
                     cols({{"BegDate", "2011-06-10"}}), 15}),
    [](const auto &info) { return std::string(info.param.name); });

// The columns map describes the annexes by end day, days and hours; hours is the daily figure
// expected for the row.
struct DailyHoursCase {
    const char *name;
    QVariantMap columns;
    int hours;
};

void PrintTo(const DailyHoursCase &c, std::ostream *os)
{
    *os << c.name;
}

class DailyHoursTable : public PayrollRowFixture, public testing::WithParamInterface<DailyHoursCase>
{
};

TEST_P(DailyHoursTable, WeighsTheAnnexesAndRoundsUp)
{
    const DailyHoursCase &c = GetParam();
    // The parameter is const, so its map is copied before Chasa is added. Chasa is 7 in every
    // case, which makes 7 the answer wherever the annexes are not used.
    QVariantMap columns = c.columns;
    columns.insert(QStringLiteral("Chasa"), 7);
    const auto row = makeRow(s_june2011, columns);
    EXPECT_EQ(op().DailyHours(*row), c.hours);
}

// The result is the hours weighted by days, rounded up: (10*8 + 12*4) / 22 = 5.8 gives 6, and (80
// + 20 + 42) / 22 = 6.5 gives 7. An exact (6 + 12) / 3 = 6 stays 6. Without A1_EndDay the annexes
// are ignored, and a day total of 0 falls back to Chasa instead of dividing by it.
INSTANTIATE_TEST_SUITE_P(
    Table, DailyHoursTable,
    testing::Values(
        DailyHoursCase{"no_annex", {}, 7},
        DailyHoursCase{"no_annex_despite_annex_days", cols({{"A1_BrDni", 10}, {"A1_Chasa", 4}}), 7},
        DailyHoursCase{"two_annexes_rounded_up",
                       cols({{"A1_EndDay", 14}, {"A1_BrDni", 10}, {"A1_Chasa", 8}, {"A2_BrDni", 12},
                             {"A2_Chasa", 4}}),
                       6},
        DailyHoursCase{"third_annex_only_with_an_end_of_the_second",
                       cols({{"A1_EndDay", 14}, {"A1_BrDni", 10}, {"A1_Chasa", 8}, {"A2_BrDni", 12},
                             {"A2_Chasa", 4}, {"A3_BrDni", 5}, {"A3_Chasa", 2}}),
                       5},
        DailyHoursCase{"three_annexes",
                       cols({{"A1_EndDay", 14}, {"A1_BrDni", 10}, {"A1_Chasa", 8}, {"A2_EndDay", 21},
                             {"A2_BrDni", 5}, {"A2_Chasa", 4}, {"A3_BrDni", 7}, {"A3_Chasa", 6}}),
                       7},
        DailyHoursCase{"whole_result_not_raised",
                       cols({{"A1_EndDay", 3}, {"A1_BrDni", 1}, {"A1_Chasa", 6}, {"A2_BrDni", 2},
                             {"A2_Chasa", 6}}),
                       6},
        DailyHoursCase{"annex_days_summing_to_0", cols({{"A1_EndDay", 14}, {"A1_Chasa", 8}}), 7}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The upgrade step that fills BrDniStaz ----

class FillDniTrStazTest : public PayrollRowFixture
{
};

// Calls the step directly on one row of each kind. The keys returned by addRow are kept, so that
// each row's column can be read back after the step.
TEST_F(FillDniTrStazTest, FillsTheEmptyInsuredServiceDaysOfOtherThanOwnerRows)
{
    // The month must be stored before the step runs: without it the whole-month row would get 0
    // days instead of 22.
    addWeekdayMonth(2011, 6);
    const int whole = addRow(s_june2011);
    const int hired = addRow(s_june2011, cols({{"BegDate", "2011-06-10"}}));
    const int art114 = addRow(s_june2011, cols({{"Chlen114", 1}, {"Chasa", 4}}));
    const int owner = addRow(s_june2011, cols({{"Vid", 1}}));
    const int filled = addRow(s_june2011, cols({{"BrDniStaz", 7}}));

    Rest_FillDniTrStaz(TRestContext{db(), &op(), QStringLiteral("dolmVedom"), 41, 41});

    EXPECT_EQ(column(whole, QStringLiteral("BrDniStaz")), QVariant(22.0));
    EXPECT_EQ(column(hired, QStringLiteral("BrDniStaz")), QVariant(15.0));
    EXPECT_EQ(column(art114, QStringLiteral("BrDniStaz")), QVariant(10.0));
    // Null, not 0, is expected: it shows that the step wrote nothing to this row.
    EXPECT_TRUE(column(owner, QStringLiteral("BrDniStaz")).isNull()) << "owner rows are left alone";
    EXPECT_EQ(column(filled, QStringLiteral("BrDniStaz")), QVariant(7.0)) << "a value is kept";
    EXPECT_TRUE(sink.messages().empty());
}

// A folder written below data version 41, with payroll rows, opened with the real
// engine: the upgrade runs every step, the insured-service days among them, and
// counts no error.
class UpgradeWithTheEngine : public testing::TestWithParam<int>
{
protected:
    // The steps and resolvers are set through free functions and not held by this object, so they
    // are reset before and after each test to keep one version's run from affecting the next.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ClearRestInfoSteps();
        InstallCatalogueResolvers();
    }
    void TearDown() override
    {
        // The database is closed here because m_dir deletes the folder when the test object is
        // destroyed, after TearDown, and some platforms cannot delete a file that is still open.
        FolderDb::close(folder());
        ClearRestInfoSteps();
        SetPrimaryIndexResolver({});
    }
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
};

TEST_P(UpgradeWithTheEngine, UpgradesTo122WithoutErrors)
{
    const int version = GetParam();
    OldDatabase::Build(folder(), version);
    const FolderDb db(folder());
    // Columns of the rows as far as the version has them.
    const bool hasDates = version > 24;
    // Version 0 has none of these columns, 30 has the dates and hours but no day bits, and 35 and
    // 40 have all three.
    const bool hasHours = version > 9;
    const bool hasDayBits = version > 32;
    // The extra columns are set after the common ones and just before the row is stored. A caller
    // must pass only columns that exist in the version under test, hence the conditions around
    // rows 3 and 4.
    const auto insertRow = [&db](int nomer, int vid, const QVariantMap &extra = {}) {
        PayrollRowBuilder(QDate(2011, 6, 1), nomer)
            .ownersSheet(false)
            .ime(QStringLiteral("Иван"))
            .vid(vid)
            .egn(QStringLiteral("7501011234"))
            .set(extra)
            .store(db);
    };
    insertRow(1, 0);
    insertRow(2, 1);
    if (hasDates)
        insertRow(3, 0, {{QStringLiteral("BegDate"), QStringLiteral("2011-06-10")}});
    if (hasHours)
        insertRow(4, 0, {{QStringLiteral("Chlen114"), 1}, {QStringLiteral("Chasa"), 4}});
    if (hasDayBits)
        db.exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, RabDniBits) "
                               "values ('2011-06-01', 30, 22, 240, ?)"),
                {static_cast<qint64>(DefaultWorkDayBits(QDate(2011, 6, 1)))});
    else
        db.exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ) "
                               "values ('2011-06-01', 30, 22, 240)"));

    TDolmOperator engine(db);
    // Both recorders must exist before InitializeTables runs, so that a message or window raised
    // during the upgrade is recorded.
    RecordingMessageSink sink;
    RecordingWaitingFormFactory windows;
    InitializeTables(folder(), &engine);

    EXPECT_TRUE(sink.messages().empty()) << "no question about errors";
    EXPECT_EQ(ReadDataVersion(folder()), CurrentDataVersion);
    QFile log(QDir(folder()).filePath(QStringLiteral("rest.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    // The log line proves that the step really ran; the absence of errors alone would also fit a
    // step that was skipped.
    EXPECT_TRUE(logText.contains(QStringLiteral("Executing Rest_FillDniTrStaz...")));
    EXPECT_TRUE(logText.contains(QStringLiteral("Restructured with no errors"))) << logText.toStdString();

    // Before version 32 the month has no day bits while the step runs: no working
    // days, except those fixed by art. 114.
    const auto staz = [&db](int nomer) {
        return db.scalar(QStringLiteral("select BrDniStaz from dolmVedom where nomer=?"), {nomer});
    };
    // Without day bits the step still writes 0, not null, so a processed row can be told from the
    // owner row checked next.
    EXPECT_EQ(staz(1), QVariant(hasDayBits ? 22.0 : 0.0));
    EXPECT_TRUE(staz(2).isNull()) << "owner row";
    if (hasDates) {
        EXPECT_EQ(staz(3), QVariant(hasDayBits ? 15.0 : 0.0));
    }
    if (hasHours) {
        EXPECT_EQ(staz(4), QVariant(10.0));
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeWithTheEngine, testing::Values(0, 30, 35, 40),
                         [](const testing::TestParamInfo<int> &info) {
                             // googletest allows only letters, digits and underscores in the name,
                             // so the number gets a plain prefix, as in Version30.
                             return "Version" + QString::number(info.param).toStdString();
                         });

} // namespace
