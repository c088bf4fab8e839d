// The first phase of the computation of a payroll row: the corrections and notices
// of the inputs, the rate code and rates, the notification's dates, the sick days,
// the day balance, unpaid leave and the insured service.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ContributionRates.h"
#include "EQdException.h"
#include "IdentifierChecks.h"
#include "InsurableThresholds.h"
#include "PayrollRowFixture.h"
#include "QdNumbers.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TRate.h"
#include "TVedomRowState.h"
#include "VedomRowPhase1.h"

namespace {

// An EGN with a valid check digit (born 1 January 1975).
const QString s_validEgn = QStringLiteral("7501011232");
// July 2010 and June 2011 have 22 weekdays.
const QDate s_july2010(2010, 7, 1);
const QDate s_june2011(2011, 6, 1);

// Compared whole with the recorded dialog, so the line breaks must keep the order "\n\r" used
// here.
const QString s_manualWageText =
    QStringLiteral("Задали сте ръчно пресметната основна заплата и 0 отработени дни\n\r"
                   "това означава, че служителят получава заплата без да е работил.\n\r\n\r"
                   "Програмата ще зададе автоматично 0 в полето за ръчно пресметната осн.зап.");
const QString s_secondContractText =
    QStringLiteral("Не е позволено да се работи повече от 4 часа на ден на втори или допълнителен трудов договор");

// Common ground for the tests of the phase: validRow stores a row with a readable EGN, runPhase1
// runs the phase on it, and days and staz read the results back from the row. The returned state
// points to the caller's row and owns the open department list, so the row must outlive the state.
class Phase1Fixture : public PayrollRowFixture
{
protected:
    // Runs the first phase on the row as the computation does: the row made the
    // engine's current row, the department list open.
    TVedomRowState runPhase1(DataSet &row, bool silent)
    {
        TVedomRowState state;
        state.Row = &row;
        state.Silent = silent;
        op().SetCurRow(&row);
        // Opened at each run, so a department inserted by a test before the run is in the list.
        state.Otdeli = std::make_unique<DataSet>(db());
        state.Otdeli->setSql(QStringLiteral("select * from dolmOtdeli"));
        state.Otdeli->open();
        CalcVedomRowPhase1(op(), state);
        return state;
    }

    // A row of the month with a valid EGN and the columns.
    std::unique_ptr<DataSet> validRow(const QDate &month, QVariantMap columns = {})
    {
        // The keys of the map are case sensitive: a test that wants its own EGN must spell the
        // column exactly like this, or the valid one is added next to it.
        if (!columns.contains(QStringLiteral("EGN")))
            columns.insert(QStringLiteral("EGN"), s_validEgn);
        return makeRow(month, columns);
    }

    // Returns the ID of the new category, which the tests put into the row's Vid column.
    int addCategory(int catTrud, int flags)
    {
        db().exec(QStringLiteral("insert into dolmCat (ImeCat, CatTrud, Flags) values (?, ?, ?)"),
                  {QStringLiteral("Проба"), catTrud, flags});
        // SQLite gives the ID of the latest insert on this connection, so nothing else may be
        // inserted in between.
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }

    static int days(const DataSet &row, const char *name)
    {
        return row.fieldByName(QString::fromLatin1(name)).asInteger();
    }
    static double staz(const DataSet &row)
    {
        return row.fieldByName(QStringLiteral("BrDniStaz")).asFloat();
    }
};

// ---- Manual wage without work and the second contract ----

struct NoticeCase {
    const char *name;
    QVariantMap columns;
    bool silent;
    QStringList dialogs;   // the warning dialogs shown
    // A case that does not set the column expects 0 here.
    double custOsnZap;     // after the phase
};

// GoogleTest finds this overload through the namespace of the type when it prints a parameter.
// Without it a failure would show the case as raw bytes.
void PrintTo(const NoticeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Phase1Fixture already derives from testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class ManualWageAndSecondContract : public Phase1Fixture, public testing::WithParamInterface<NoticeCase>
{
};

TEST_P(ManualWageAndSecondContract, ShowsTheDialogsUnlessSilentAndDropsTheManualWage)
{
    const NoticeCase &c = GetParam();
    addWeekdayMonth(2011, 6);
    auto row = validRow(s_june2011, c.columns);
    runPhase1(*row, c.silent);

    // The whole list is compared, so the order counts: the manual wage is reported before the
    // second contract. Only dialogs are taken here, as the phase can also record boxes.
    EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Dialog), c.dialogs);
    for (const auto &message : sink.messages())
        if (message.kind == RecordingMessageSink::Kind::Dialog) {
            EXPECT_EQ(message.type, TMsgDlgType::mtWarning);
            EXPECT_EQ(message.buttons, TMsgDlgButtons({mbOK}));
        }
    EXPECT_EQ(row->fieldByName(QStringLiteral("CustOsnZap")).asFloat(), c.custOsnZap);
    // The phase changes the fields but does not post: the row stays in edit state for the caller.
    EXPECT_EQ(row->state(), TDataSetState::Edit);
}

// Silent suppresses the dialog, not the correction: a manual wage of 1000 with 0 days worked
// becomes 0 either way, and with 22 days it stays. On a second contract 4 hours are still
// accepted, while 5 and 6 bring the warning.
INSTANTIATE_TEST_SUITE_P(
    Table, ManualWageAndSecondContract,
    testing::Values(
        NoticeCase{"ManualWageWithoutWork", cols({{"CustOsnZap", 1000.0}, {"OtrDni", 0}, {"Vuznagr", 800.0}}),
                   false, {s_manualWageText}, 0},
        NoticeCase{"ManualWageWithoutWorkSilent", cols({{"CustOsnZap", 1000.0}, {"OtrDni", 0}, {"Vuznagr", 800.0}}),
                   true, {}, 0},
        NoticeCase{"ManualWageWithWorkKept", cols({{"CustOsnZap", 1000.0}, {"OtrDni", 22}, {"Vuznagr", 800.0}}),
                   false, {}, 1000},
        NoticeCase{"SecondContractOverFourHours",
                   cols({{"VtoriDog", 1}, {"Chasa", 6}, {"OtrDni", 22}, {"Vuznagr", 800.0}}), false,
                   {s_secondContractText}, 0},
        NoticeCase{"SecondContractOverFourHoursSilent",
                   cols({{"VtoriDog", 1}, {"Chasa", 6}, {"OtrDni", 22}, {"Vuznagr", 800.0}}), true, {}, 0},
        NoticeCase{"SecondContractOfFourHours",
                   cols({{"VtoriDog", 1}, {"Chasa", 4}, {"OtrDni", 22}, {"Vuznagr", 800.0}}), false, {}, 0},
        NoticeCase{"BothInOrder",
                   cols({{"CustOsnZap", 500.0}, {"OtrDni", 0}, {"VtoriDog", 1}, {"Chasa", 5}, {"Vuznagr", 800.0}}),
                   false, {s_manualWageText, s_secondContractText}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The warnings: minimum wage, threshold and EGN ----

TEST_F(Phase1Fixture, WarnsOfAWageBelowTheMinimumAndOfADoubtfulEgnUnlessSilent)
{
    addWeekdayMonth(2011, 6); // minimum wage 240, 22 working days
    // Differs from s_validEgn in the last digit alone. The birth date stays readable, so the phase
    // warns and goes on instead of stopping with an error.
    const QString doubtful = QStringLiteral("7501011234");
    ASSERT_FALSE(IsValidEGN(doubtful));
    for (const bool silent : {false, true}) {
        sink.clear();
        // A full month of 22 days paid 239.99 is one hundredth below the minimum of 240, so the
        // comparison may not round the wage to whole units.
        auto row = makeRow(s_june2011, cols({{"EGN", doubtful}, {"OtrDni", 22}, {"Vuznagr", 239.99}}));
        runPhase1(*row, silent);
        const QStringList expected =
            silent ? QStringList{}
                   : QStringList{QStringLiteral("Заплатата на Иван Петров е по-малка от минималната работна "
                                                "заплата за месеца"),
                                 QStringLiteral("ЕГН 7501011234 най-вероятно е грешно")};
        // The order is part of the check: the wage warning comes before the one about the EGN.
        EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Box), expected) << "silent " << silent;
    }
    // Neither at the minimum wage with a valid EGN, nor for a manual wage, nor for a
    // foreigner.
    sink.clear();
    auto atMinimum = validRow(s_june2011, cols({{"OtrDni", 22}, {"Vuznagr", 240.0}}));
    runPhase1(*atMinimum, false);
    // The wage of 100 is below the minimum, but the manual wage of 300 takes its place. It
    // survives the first correction because the row has 22 days worked.
    auto manual = validRow(s_june2011, cols({{"OtrDni", 22}, {"Vuznagr", 100.0}, {"CustOsnZap", 300.0}}));
    runPhase1(*manual, false);
    // The same doubtful EGN brings no warning once the row is marked as a foreigner's. The birth
    // date then comes from LN4_DataRazdane.
    auto foreigner = makeRow(s_june2011, cols({{"EGN", doubtful}, {"LN4_IsLN4", 1},
                                                {"LN4_DataRazdane", "1980-05-05"}, {"OtrDni", 22},
                                                {"Vuznagr", 800.0}}));
    runPhase1(*foreigner, false);
    // The sink was cleared before the first of the three runs and the texts are not filtered by
    // kind, so one message from any run fails here.
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Phase1Fixture, CorrectsTheThresholdWithAWarningUnlessSilent)
{
    addWeekdayMonth(2011, 6);
    // The expected threshold is looked up with the same group and activity code as the row below,
    // so the test holds no copy of the figure.
    const double threshold = MinOsigDohodByNKID(2011, 1, QStringLiteral("05"));
    // With a threshold of 0 the row would have nothing to be corrected to, and the checks below
    // would prove nothing.
    ASSERT_GT(threshold, 0);
    for (const bool silent : {false, true}) {
        sink.clear();
        auto row = validRow(s_june2011, cols({{"OtrDni", 22}, {"Vuznagr", 800.0}, {"Osi_renKvaGr", 1},
                                               {"Osi_renIkonD", "05"}, {"MinOblDohod", 123.5}}));
        runPhase1(*row, silent);
        // The field is corrected from 123.5 in both runs; silent removes the message alone.
        EXPECT_EQ(row->fieldByName(QStringLiteral("MinOblDohod")).asFloat(), threshold);
        const QStringList expected =
            silent ? QStringList{}
                   : QStringList{QStringLiteral("Прагът на Иван Петров трябва да е ") + FloatToGeneralText(threshold)
                                 + QStringLiteral(", а не 123.5")};
        EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Box), expected) << "silent " << silent;
    }
    // An activity code without a threshold leaves the row's threshold.
    sink.clear();
    // Osi_renKvaGr and Osi_renIkonD are left out, so no threshold is found for the row and 123.5
    // is neither replaced nor reported.
    auto none = validRow(s_june2011, cols({{"OtrDni", 22}, {"Vuznagr", 800.0}, {"MinOblDohod", 123.5}}));
    runPhase1(*none, false);
    EXPECT_EQ(none->fieldByName(QStringLiteral("MinOblDohod")).asFloat(), 123.5);
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(Phase1Fixture, AThresholdDataGapReachesTheCallerUnlessThresholdsDoNotApply)
{
    addWeekdayMonth(2010, 7);
    // 2010 holds no figures for the row of activity code "05".
    const QVariantMap columns = cols({{"OtrDni", 22}, {"Vuznagr", 800.0}, {"Osi_renKvaGr", 1},
                                      {"Osi_renIkonD", "05"}, {"MinOblDohod", 123.5}});
    auto row = validRow(s_july2010, columns);
    try {
        // Run silently on purpose: silent holds back messages, not errors.
        runPhase1(*row, true);
        // FAIL records the failure and returns from the test, so the handler below does not
        // swallow it.
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Няма данни за минималните осигурителни доходи за 2010 г."));
    }

    // A budget organisation: the thresholds do not apply, nothing is looked up.
    TFirmaInfo firm;
    // The stored data is read first and saved back with two fields changed, so the rest of the
    // firm's record stays as it was.
    op().GetFirmaInfo(firm);
    firm.Budget = true;
    firm.Bulstat = QStringLiteral("121212121");
    op().SaveFirmaInfo(firm);
    auto budget = validRow(s_july2010, columns);
    runPhase1(*budget, true);
    // The same columns raised the error above, so an untouched 123.5 shows that the lookup was
    // skipped and not merely survived.
    EXPECT_EQ(budget->fieldByName(QStringLiteral("MinOblDohod")).asFloat(), 123.5);
}

// ---- The rate code ----

struct RateCodeCase {
    const char *name;
    QVariantMap columns;
    int catTrud; // 0: no category row
    int flags;
    TRateCode code;
};

void PrintTo(const RateCodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class RateCodeOfTheRow : public Phase1Fixture, public testing::WithParamInterface<RateCodeCase>
{
};

// Each case sets what should add or remove one bit of the code and then checks the whole code, so
// an extra bit fails as well as a missing one. The rates are then looked up with the expected
// code, not the computed one, so a wrong code cannot confirm itself.
TEST_P(RateCodeOfTheRow, TakesTheBitsOfBirthCategoryFlagsAndArt114)
{
    const RateCodeCase &c = GetParam();
    addWeekdayMonth(2011, 6);
    QVariantMap columns = c.columns;
    // These two replace values of the same name in the case, so a case cannot choose its own days
    // worked or wage.
    columns.insert(QStringLiteral("OtrDni"), 10);
    columns.insert(QStringLiteral("Vuznagr"), 800.0);
    // Without a category the row gets no Vid, and the cases then expect Category1.
    if (c.catTrud != 0)
        columns.insert(QStringLiteral("Vid"), addCategory(c.catTrud, c.flags));
    auto row = validRow(s_june2011, columns);
    const TVedomRowState state = runPhase1(*row, true);
    EXPECT_EQ(state.Code, c.code) << std::hex << state.Code << " != " << c.code;
    EXPECT_EQ(state.Year, 2011);
    EXPECT_EQ(state.Month, 6);

    // The five rates are those of the code, held in single precision.
    const QString nkid = op().GetFirmaNKID2008(2011);
    // The kind of rate is chosen by adding a number to the code: 1, 7, 10, 6 and 23 for the five
    // fields. toSingle rounds the expected value as the state does; a double such as 0.1 would not
    // equal its float.
    EXPECT_EQ(state.RateDOO, ContributionRate(c.code + 1, 2011, 6, nkid).toSingle());
    EXPECT_EQ(state.RateZOV, ContributionRate(c.code + 7, 2011, 6, nkid).toSingle());
    EXPECT_EQ(state.RatePKB, ContributionRate(c.code + 10, 2011, 6, nkid).toSingle());
    EXPECT_EQ(state.RateDZPO, ContributionRate(c.code + 6, 2011, 6, nkid).toSingle());
    EXPECT_EQ(state.RateSocRazh, ContributionRate(c.code + 23, 2011, 6, nkid).toSingle());
}

using namespace RateCode;

// The border of BornBefore1960 lies between 31 December 1959 and 1 January 1960. A foreigner's
// birth date is taken from LN4_DataRazdane and not from the EGN: validRow still gives the row the
// 1975 EGN, yet a missing date sets the bit. Of the category's flags, CivilServant and
// EmploymentProgramme change the code; the three in the last case do not. TCatInfo and RateCode
// are separate sets of bits, even where a name occurs in both.
INSTANTIATE_TEST_SUITE_P(
    Table, RateCodeOfTheRow,
    testing::Values(
        RateCodeCase{"BornAfter1959NoCategory", {}, 0, 0, Employee | Category1},
        RateCodeCase{"Born31December1959", cols({{"EGN", "5912311232"}}), 0, 0, Employee | BornBefore1960 | Category1},
        RateCodeCase{"Born1January1960", cols({{"EGN", "6001011232"}}), 0, 0, Employee | Category1},
        RateCodeCase{"ForeignerWithoutBirthDate", cols({{"LN4_IsLN4", 1}}), 0, 0,
                     Employee | BornBefore1960 | Category1},
        RateCodeCase{"ForeignerBornIn1980", cols({{"LN4_IsLN4", 1}, {"LN4_DataRazdane", "1980-02-03"}}), 0, 0,
                     Employee | Category1},
        RateCodeCase{"Category2", {}, 2, 0, Employee | Category2},
        RateCodeCase{"Category3", {}, 3, 0, Employee | Category3},
        RateCodeCase{"CivilServant", {}, 1, TCatInfo::CivilServant, Employee | NoEmployeeShare | Category1},
        RateCodeCase{"EmploymentProgramme", {}, 1, TCatInfo::EmploymentProgramme,
                     Employee | EmploymentProgramme | Category1},
        RateCodeCase{"Art114", cols({{"Chlen114", 1}}), 3, 0, Employee | Art114 | Category3},
        RateCodeCase{"OtherFlagsSetNoBit", {}, 2, TCatInfo::Disabled | TCatInfo::TeachersFund | TCatInfo::Manager,
                     Employee | Category2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Phase1Fixture, AnArt222MonthTakesItsOwnPensionRateAndNoHealthRate)
{
    addWeekdayMonth(2011, 6);
    // An amount and 10 days under art. 222 turn the whole row into a compensation row. The 12 days
    // worked and the position entered here are there to be overwritten.
    auto row = validRow(s_june2011, cols({{"OtrDni", 12}, {"Obez_ch222", 250.0}, {"DniObez_ch222", 10},
                                           {"Vuznagr", 800.0}, {"dlujnost", "Шлосер"}}));
    const TVedomRowState state = runPhase1(*row, true);
    const QString nkid = op().GetFirmaNKID2008(2011);
    const TRateCode code = Employee | Category1;
    // The number added for the pension rate is 19 here instead of the usual 1.
    EXPECT_EQ(state.RateDOO, ContributionRate(code + 19, 2011, 6, nkid).toSingle());
    // Makes sure the two pension rates differ in this month; if they were equal, the check above
    // could not tell which one was taken.
    EXPECT_NE(state.RateDOO, ContributionRate(code + 1, 2011, 6, nkid).toSingle());
    EXPECT_EQ(state.RateZOV, 0.0f);
    EXPECT_EQ(state.RatePKB, ContributionRate(code + 10, 2011, 6, nkid).toSingle());
    EXPECT_EQ(row->fieldByName(QStringLiteral("dlujnost")).asString(), QStringLiteral("!!! ОБЕЗЩ. ПО ЧЛ.222,АЛ.1"));
    EXPECT_EQ(days(*row, "OtrDni"), 0);
    // The art. 222 days are the row's working days; no certificate is read.
    EXPECT_EQ(state.WorkDays, 10);
    EXPECT_EQ(days(*row, "BrDniNepl"), 0);
}

TEST_F(Phase1Fixture, ARateTheProgramHasNoDataForReachesTheCaller)
{
    addWeekdayMonth(2008, 5);
    // Category 3 on an employment programme in 2008: the pension rate is not known.
    auto row = validRow(QDate(2008, 5, 1), cols({{"Vid", addCategory(3, TCatInfo::EmploymentProgramme)},
                                                 {"OtrDni", 10}, {"Vuznagr", 800.0}}));
    // Goes through CalcVedomRow and not runPhase1, because the next line checks that the controls
    // are enabled again after an error, and that belongs to the whole computation.
    EXPECT_THROW(op().CalcVedomRow(*row, true), EQdException);
    EXPECT_FALSE(row->controlsDisabled());
    // The same category off the programme is computed.
    auto other = validRow(QDate(2008, 5, 1), cols({{"Vid", addCategory(3, 0)}, {"OtrDni", 10}, {"Vuznagr", 800.0}}));
    EXPECT_NO_THROW(op().CalcVedomRow(*other, true));
}

// ---- The notification's dates ----

struct NotificationCase {
    const char *name;
    const char *dogDate;
    // An invalid QVariant is stored as null, for a notification without an end.
    QVariant dateEnd;
    QVariantMap columns;
    QVariant begDate; // expected; null: the empty date
    QVariant endDate;
};

void PrintTo(const NotificationCase &c, std::ostream *os)
{
    *os << c.name;
}

class NotificationDates : public Phase1Fixture, public testing::WithParamInterface<NotificationCase>
{
};

// The day after DogDate is the start and the day before DateEnd is the end, and each is kept only
// if it falls in the row's month. For June 2011 a DogDate of 31 May gives 1 June, while 30 June
// gives 1 July and so no start. A DateEnd of 1 July gives 30 June, while 1 June gives 31 May and
// so no end.
TEST_P(NotificationDates, TakesTheStartAndEndInsideTheMonth)
{
    const NotificationCase &c = GetParam();
    addWeekdayMonth(2011, 6);
    db().exec(QStringLiteral("insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, SurName, Family, "
                             "DogOsnov, DogDate, DateEnd) values (0, 1, 0, ?, 'Петър', 'Иванов', 'Петров', 1, ?, ?)"),
              {s_validEgn, QString::fromLatin1(c.dogDate), c.dateEnd});
    const int uv62 = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    QVariantMap columns = c.columns;
    // The row names its notification by this ID. The phase uses it only if the EGN matches too, as
    // the case with another person's EGN shows.
    columns.insert(QStringLiteral("Uv62"), uv62);
    columns.insert(QStringLiteral("Vuznagr"), 800.0);
    auto row = validRow(s_june2011, columns);
    runPhase1(*row, true);
    // A null field becomes an invalid QVariant, the same as the {} in the cases. A QVariant
    // holding an empty date would not compare equal to it.
    const auto date = [&](const char *name) {
        const DataField &field = row->fieldByName(QString::fromLatin1(name));
        return field.isNull() ? QVariant() : QVariant(field.asDate());
    };
    EXPECT_EQ(date("BegDate"), c.begDate);
    EXPECT_EQ(date("EndDate"), c.endDate);
}

// A custom start date switches off both dates of the notification: the end stays empty although 16
// June would give 15 June. Without that flag, dates already in the row are cleared when the
// notification's own dates fall outside the month.
INSTANTIATE_TEST_SUITE_P(
    Table, NotificationDates,
    testing::Values(
        NotificationCase{"StartOnTheLastDayOfThePreviousMonth", "2011-05-31", {}, {}, QDate(2011, 6, 1), {}},
        NotificationCase{"StartInTheMonth", "2011-06-09", {}, {}, QDate(2011, 6, 10), {}},
        NotificationCase{"StartOnTheLastDayOfTheMonth", "2011-06-30", {}, {}, {}, {}},
        NotificationCase{"EndInTheMonth", "2010-01-10", QString("2011-06-16"), {}, {}, QDate(2011, 6, 15)},
        NotificationCase{"EndOnTheFirstDayOfTheMonth", "2010-01-10", QString("2011-06-01"), {}, {}, {}},
        NotificationCase{"EndOnTheFirstDayOfTheNextMonth", "2010-01-10", QString("2011-07-01"), {}, {},
                         QDate(2011, 6, 30)},
        NotificationCase{"OldDatesClearedWhenOutside", "2010-01-10", {},
                         cols({{"BegDate", "2011-06-05"}, {"EndDate", "2011-06-20"}}), {}, {}},
        NotificationCase{"CustomStartDateKept", "2011-06-09", QString("2011-06-16"),
                         cols({{"IsCustomBegDate", 1}, {"BegDate", "2011-06-03"}}), QDate(2011, 6, 3), {}},
        NotificationCase{"AnotherPersonsNotificationIgnored", "2011-06-09", QString("2011-06-16"),
                         cols({{"EGN", "8001011234"}, {"BegDate", "2011-06-03"}}), QDate(2011, 6, 3), {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Phase1Fixture, FillsTheNameAndTheForeignerFlagFromTheNotificationWhenNull)
{
    addWeekdayMonth(2011, 6);
    db().exec(QStringLiteral("insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, SurName, Family, "
                             "DogOsnov, DogDate) values (0, 1, 0, ?, 'Петър', 'Иванов', 'Петров', 1, '2011-06-09')"),
              {s_validEgn});
    const int uv62 = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    auto row = validRow(s_june2011, cols({{"Uv62", uv62}, {"Vuznagr", 800.0}}));
    // A name cleared in the sheet (a stored row always has one).
    row->edit();
    row->fieldByName(QStringLiteral("ime")).clear();
    // The flag has to be null beforehand, or the checks after the run would not show that the
    // phase filled it in.
    ASSERT_TRUE(row->fieldByName(QStringLiteral("LN4_IsLN4")).isNull());
    runPhase1(*row, true);
    EXPECT_EQ(row->fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Петър Иванов Петров"));
    // Null and false are checked separately, since the phase must store a real false for a
    // notification with IsLn4 0.
    EXPECT_FALSE(row->fieldByName(QStringLiteral("LN4_IsLN4")).isNull());
    EXPECT_FALSE(row->fieldByName(QStringLiteral("LN4_IsLN4")).asBoolean());

    // A name already there stays.
    auto named = validRow(s_june2011, cols({{"Uv62", uv62}, {"Vuznagr", 800.0}}));
    runPhase1(*named, true);
    EXPECT_EQ(named->fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Иван Петров"));
}

// ---- Sick days, art. 114, the day balance ----

TEST_F(Phase1Fixture, SickDaysComeFromTheCertificatesAndAFullMonthLosesThem)
{
    addWeekdayMonth(2010, 7);
    // 1 employer day in each group and 8 fund days (the reduced period of 2010).
    db().exec(QStringLiteral("insert into dolmBolnList2 (EGN, FromDate, ToDate, Continuation) values (?, ?, ?, 0)"),
              {s_validEgn, QStringLiteral("2010-07-02 00:00:00"), QStringLiteral("2010-07-16 00:00:00")});
    auto full = validRow(s_july2010, cols({{"OtrDni", 22}, {"BolnDni", 1}, {"Vuznagr", 800.0}}));
    // The certificate covers 11 weekdays, 2 to 16 July: 3 paid by the employer, one in each group,
    // and 8 by the fund. The 22 days entered equal the full month, so they are lowered to 22 - 3 -
    // 8 = 11 and no unpaid day is left. The single sick day entered is replaced by the 8.
    TVedomRowState state = runPhase1(*full, true);
    EXPECT_EQ(state.WorkDays, 22);
    EXPECT_EQ(days(*full, "BolnRL_1"), 1);
    EXPECT_EQ(days(*full, "BolnRL_2"), 1);
    EXPECT_EQ(days(*full, "BolnRL_3"), 1);
    EXPECT_EQ(days(*full, "BolnDniRL"), 3);
    EXPECT_EQ(days(*full, "BolnDni"), 8);
    EXPECT_EQ(days(*full, "OtrDni"), 11);
    EXPECT_EQ(days(*full, "BrDniNepl"), 0);

    // Days worked that are not the full month stay as entered.
    auto part = validRow(s_july2010, cols({{"OtrDni", 10}, {"Vuznagr", 800.0}}));
    runPhase1(*part, true);
    EXPECT_EQ(days(*part, "OtrDni"), 10);
    // 10 days worked and 11 sick days make 21 of 22, and the missing day becomes unpaid leave.
    EXPECT_EQ(days(*part, "BrDniNepl"), 1);
}

TEST_F(Phase1Fixture, WithoutCertificatesTheEnteredSickDaysStay)
{
    addWeekdayMonth(2010, 7);
    // The group column is reset to 0, but the two totals stay as entered. They count in the
    // balance, 15 + 4 + 2 = 21, which leaves 1 unpaid day of the 22.
    auto row = validRow(s_july2010,
                        cols({{"OtrDni", 15}, {"BolnDni", 4}, {"BolnDniRL", 2}, {"BolnRL_1", 5}, {"Vuznagr", 800.0}}));
    runPhase1(*row, true);
    EXPECT_EQ(days(*row, "BolnRL_1"), 0);
    EXPECT_EQ(days(*row, "BolnDni"), 4);
    EXPECT_EQ(days(*row, "BolnDniRL"), 2);
    EXPECT_EQ(days(*row, "OtrDni"), 15);
    EXPECT_EQ(days(*row, "BrDniNepl"), 1);
}

TEST_F(Phase1Fixture, Art114LowersTheWorkingDaysAndSkipsTheDayBalance)
{
    addWeekdayMonth(2010, 7);
    // From 2009 an art. 114 row has 40 / Chasa working days: 10 with 4 hours.
    auto lowered = validRow(s_july2010, cols({{"Chlen114", 1}, {"Chasa", 4}, {"OtrDni", 5}, {"PlatOtp_DniV", 1},
                                              {"Vuznagr", 800.0}}));
    // 5 days worked and 1 of paid leave are fewer than the 10 allowed, so the working days drop to
    // 6, and the insured service follows them.
    EXPECT_EQ(runPhase1(*lowered, true).WorkDays, 6);
    EXPECT_EQ(days(*lowered, "BrDniNepl"), 0);
    EXPECT_EQ(staz(*lowered), 6.0);

    // More days than the working days are not refused under art. 114.
    auto over = validRow(s_july2010, cols({{"Chlen114", 1}, {"Chasa", 4}, {"OtrDni", 9}, {"BolnDni", 20},
                                           {"Vuznagr", 800.0}}));
    // The 20 sick days would break the balance of any other row. Here they are not added to the 9
    // days worked, which stay below 10 and become the working days.
    EXPECT_EQ(runPhase1(*over, true).WorkDays, 9);
    EXPECT_EQ(days(*over, "BrDniNepl"), 0);
}

struct BalanceCase {
    const char *name;
    QVariantMap columns;
    bool refused;
    int sum; // the counted days named in the message
};

void PrintTo(const BalanceCase &c, std::ostream *os)
{
    *os << c.name;
}

class DayBalance : public Phase1Fixture, public testing::WithParamInterface<BalanceCase>
{
};

TEST_P(DayBalance, RefusesAnExcessNotCoveredBySmallChildLeave)
{
    const BalanceCase &c = GetParam();
    addWeekdayMonth(2011, 6); // 22 working days
    QVariantMap columns = c.columns;
    columns.insert(QStringLiteral("Vuznagr"), 800.0);
    auto row = validRow(s_june2011, columns);
    // Accepted rows run with messages on, refused ones silently, which shows that silent does not
    // hold back this error.
    if (!c.refused) {
        EXPECT_NO_THROW(runPhase1(*row, false));
        return;
    }
    try {
        runPhase1(*row, true); // raised also when silent
        FAIL() << "accepted";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.className(), QStringLiteral("Exception"));
        EXPECT_EQ(e.message(),
                  QStringLiteral("Сборът на отработените дни, болничните, дните в платена отпуска и др.\n\r"
                                 "е по-голям от работните дни в месеца за Иван Петров.\n\r\n\r"
                                 "Сборът им може да е най-много 22, а е попълнен %1")
                      .arg(c.sum));
    }
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    // Nothing of the steps after the check was made.
    EXPECT_FALSE(row->fieldByName(QStringLiteral("Modified")).asBoolean());
}

// The sum of the counted days may pass the working days by no more than the small-child leave it
// contains. 20 + 4 = 24 is 2 over 22 and covered by 4 days of leave; 20 + 1 + 3 = 24 is also 2
// over, but has 1 day to cover it. In the case with every counted column 5 + 2 + 0 + 3 + 2 + 3 + 2
// + 2 + 4 makes 23 with no such leave, so a column dropped from the sum would change the number in
// the message.
INSTANTIATE_TEST_SUITE_P(
    Table, DayBalance,
    testing::Values(
        BalanceCase{"ExactlyTheWorkingDays", cols({{"OtrDni", 20}, {"PlatOtp_DniV", 2}}), false, 0},
        BalanceCase{"ExcessCoveredBySmallChildLeave", cols({{"OtrDni", 20}, {"BrDniDete", 4}}), false, 0},
        BalanceCase{"ExcessEqualToSmallChildLeave", cols({{"OtrDni", 20}, {"BrDniDete", 2}}), false, 0},
        BalanceCase{"ExcessNotCovered", cols({{"OtrDni", 20}, {"BrDniDete", 1}, {"PlatOtp_DniV", 3}}), true, 24},
        BalanceCase{"EveryCountedColumn",
                    cols({{"OtrDni", 5}, {"PlatOtp_DniV", 2}, {"BrDniDete", 0}, {"Dni_Ba6t", 3}, {"BolnDniRL", 2},
                          {"BolnDni", 3}, {"BrDniNeplSluz", 2}, {"Nepl_Ch167a", 2}, {"BrDniNeplBezStaj", 4}}),
                    true, 23},
        BalanceCase{"UncountedColumnsIgnored",
                    cols({{"OtrDni", 22}, {"Mai4_DniV", 5}, {"Mai4_DniVRL", 5}, {"BrDniNeplBezZov", 3},
                          {"BrDniNepl", 9}}),
                    false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Phase1Fixture, ARefusedRowLeavesTheControlsEnabled)
{
    addWeekdayMonth(2011, 6);
    auto row = validRow(s_june2011, cols({{"OtrDni", 25}, {"Vuznagr", 800.0}}));
    int refreshed = 0;
    // Counts the notifications, so the test can see that the views are refreshed even when the row
    // is refused.
    row->addChangeObserver(this, [&] { ++refreshed; });
    EXPECT_THROW(op().CalcVedomRow(*row, false), EQdException);
    EXPECT_FALSE(row->controlsDisabled());
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_GT(refreshed, 0);
    // The observer holds a reference to the local counter, which is destroyed before the row, so
    // it is taken off here.
    row->removeChangeObserver(this);
    // Nothing was stored.
    EXPECT_FALSE(column(row->fieldByName(QStringLiteral("ID")).asInteger(), QStringLiteral("Modified")).toBool());
    // Read from the database and not from the row, which still has its unposted edits.
    EXPECT_EQ(column(row->fieldByName(QStringLiteral("ID")).asInteger(), QStringLiteral("OtrDni")).toInt(), 25);
}

// ---- Unpaid leave and the insured service ----

struct UnpaidCase {
    const char *name;
    QDate month;
    int earlierUnpaid; // BrDniNepl of an earlier row of the year
    QVariantMap columns;
    // The expected days after the phase; staz is compared with BrDniStaz, a floating-point column.
    int nepl, neplSluz, bezStaj, staz;
};

void PrintTo(const UnpaidCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnpaidLeave : public Phase1Fixture, public testing::WithParamInterface<UnpaidCase>
{
};

// Unpaid leave is first computed afresh as the working days not covered by other days. Then up to
// 30 days a year count as service, and what goes beyond moves to BrDniNeplBezStaj and lowers
// BrDniStaz.
TEST_P(UnpaidLeave, TakesTheRestAndAppliesTheYearlyLimit)
{
    const UnpaidCase &c = GetParam();
    addWeekdayMonth(c.month.year(), c.month.month());
    // The earlier row is stored in January under the same EGN, which is how its days enter the
    // yearly total.
    if (c.earlierUnpaid != 0)
        addRow(QDate(c.month.year(), 1, 1), cols({{"EGN", s_validEgn}, {"BrDniNepl", c.earlierUnpaid}}));
    QVariantMap columns = c.columns;
    columns.insert(QStringLiteral("Vuznagr"), 800.0);
    auto row = validRow(c.month, columns);
    runPhase1(*row, true);
    EXPECT_EQ(days(*row, "BrDniNepl"), c.nepl);
    EXPECT_EQ(days(*row, "BrDniNeplSluz"), c.neplSluz);
    EXPECT_EQ(days(*row, "BrDniNeplBezStaj"), c.bezStaj);
    EXPECT_EQ(staz(*row), c.staz);
}

// June 2011 and July 2010 have 22 working days, January 2011 21.
INSTANTIATE_TEST_SUITE_P(
    Table, UnpaidLeave,
    testing::Values(
        UnpaidCase{"RestOfTheWorkingDays", s_june2011, 0, cols({{"OtrDni", 12}, {"BrDniNepl", 3}}), 10, 0, 0, 22},
        UnpaidCase{"NegativeRestIsZero", s_june2011, 0, cols({{"OtrDni", 22}, {"BrDniNeplBezZov", 2}}), 0, 0, 0, 20},
        UnpaidCase{"BeyondThirtyDaysMoveOut", s_june2011, 25, cols({{"OtrDni", 12}}), 5, 0, 5, 17},
        UnpaidCase{"AtThirtyDaysNothingMoves", s_june2011, 20, cols({{"OtrDni", 12}}), 10, 0, 0, 22},
        UnpaidCase{"FromTheEmployeesRequestWhenNoOtherUnpaid", s_june2011, 28,
                   cols({{"OtrDni", 18}, {"BrDniNeplSluz", 4}}), 0, 2, 2, 20},
        UnpaidCase{"MoveBackWhenTheYearFellBelowThirty", s_june2011, 20,
                   cols({{"OtrDni", 12}, {"BrDniNeplBezStaj", 5}}), 10, 0, 0, 22},
        UnpaidCase{"MovePartlyBack", s_june2011, 23, cols({{"OtrDni", 12}, {"BrDniNeplBezStaj", 5}}), 7, 0, 3, 19},
        UnpaidCase{"JanuaryCountsOnlyItsOwnDays", QDate(2011, 1, 1), 25, cols({{"OtrDni", 0}}), 21, 0, 0, 21}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Phase1Fixture, BenefitDaysCountInTheDayBalanceAndTheUnpaidLeave)
{
    addWeekdayMonth(2011, 6); // 22 working days
    // The record is tied to the row by VedomID, so the row must be stored before this is called.
    const auto addAccident = [&](const DataSet &row) {
        // A labour-accident record of the row: 3 days of the fund, 2 of the employer.
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, BrDniRL, Suma, VedomID) "
                                 "values ('2011-06-01', ?, 6, 3, 2, 40, ?)"),
                  {s_validEgn, row.fieldByName(QStringLiteral("ID")).asInteger()});
    };
    // 17 days worked and the 3 + 2 days of the accident fill the 22 exactly, so no unpaid leave
    // remains.
    auto row = validRow(s_june2011, cols({{"OtrDni", 17}, {"Vuznagr", 800.0}}));
    addAccident(*row);
    const TVedomRowState state = runPhase1(*row, true);
    // The accident's 3 days appear both in the total of the benefits and in the accident's own
    // figures.
    EXPECT_EQ(state.Benefits.Total.BrDni, 3);
    EXPECT_EQ(state.Accident.Total.BrDni, 3);
    EXPECT_EQ(state.Accident.Total.BrDniRL, 2);
    EXPECT_EQ(state.OccDisease.Total.BrDni, 0);
    EXPECT_EQ(days(*row, "BrDniNepl"), 0);

    // One more day worked makes 18 + 5 = 23, which is over the limit only if the days of the
    // benefit are counted.
    auto over = validRow(s_june2011, cols({{"OtrDni", 18}, {"Vuznagr", 800.0}}));
    addAccident(*over);
    EXPECT_THROW(runPhase1(*over, true), EQdException);
}

// ---- Birth date, department, Modified ----

TEST_F(Phase1Fixture, AnEgnWithoutADateRaisesItsErrorAfterTheManualWageCorrection)
{
    addWeekdayMonth(2011, 6);
    // Month 13 in the EGN gives no birth date, so this one stops the computation, unlike a wrong
    // check digit, which brings a warning.
    auto row = makeRow(s_june2011, cols({{"EGN", "7513011234"}, {"CustOsnZap", 300.0}, {"OtrDni", 0}}));
    try {
        op().CalcVedomRow(*row, true);
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Невалидно ЕГН: 7513011234"));
    }
    // The manual wage is dropped before the birth date is read, so the row already holds 0 when
    // the error leaves. Moving that correction after the rate code would break this.
    EXPECT_EQ(row->fieldByName(QStringLiteral("CustOsnZap")).asFloat(), 0.0);
    EXPECT_FALSE(row->controlsDisabled());
}

TEST_F(Phase1Fixture, AMissingDepartmentIsClearedAndTheRowMarkedModified)
{
    addWeekdayMonth(2011, 6);
    db().exec(QStringLiteral("insert into dolmOtdeli (ID, Ime) values (3, 'Склад')"));
    struct Case { QVariant otdel; int expected; };
    // 7 is not in the list and becomes 0, and so does a null. 3 exists and stays. The negative -2
    // stays too, although it is not in the list.
    for (const Case &c : {Case{7, 0}, Case{3, 3}, Case{QVariant(), 0}, Case{-2, -2}}) {
        auto row = validRow(s_june2011, cols({{"Otdel", c.otdel}, {"OtrDni", 22}, {"Vuznagr", 800.0}}));
        runPhase1(*row, true);
        // The column must hold a real 0 after the phase, not null.
        EXPECT_FALSE(row->fieldByName(QStringLiteral("Otdel")).isNull());
        EXPECT_EQ(days(*row, "Otdel"), c.expected) << c.otdel.toString().toStdString();
        EXPECT_TRUE(row->fieldByName(QStringLiteral("Modified")).asBoolean());
    }
}

TEST_F(Phase1Fixture, AManagementContractDoesNotCountTowardTheReceivablesFund)
{
    addWeekdayMonth(2011, 6);
    // Both categories have the same CatTrud and differ in the flag alone, so the different outcome
    // below must come from ManagementContract.
    const int management = addCategory(3, TCatInfo::ManagementContract);
    const int other = addCategory(3, 0);
    auto row = validRow(s_june2011, cols({{"Vid", management}, {"Falit_VnasqLi", 1}, {"OtrDni", 22},
                                           {"Vuznagr", 800.0}}));
    runPhase1(*row, true);
    EXPECT_FALSE(row->fieldByName(QStringLiteral("Falit_VnasqLi")).asBoolean());
    auto kept = validRow(s_june2011, cols({{"Vid", other}, {"Falit_VnasqLi", 1}, {"OtrDni", 22}, {"Vuznagr", 800.0}}));
    runPhase1(*kept, true);
    EXPECT_TRUE(kept->fieldByName(QStringLiteral("Falit_VnasqLi")).asBoolean());
}

} // namespace
