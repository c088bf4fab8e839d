/*
 * Pins down how a maternity leave benefit is computed for one month: its working days, the
 * calendar days left after the month, the daily base and the sum. The tests write payroll and
 * benefit rows through the fixture, load or recompute the record and read the results from its
 * getters. A stored base stops the evaluation from past months, so tests about days and dates pass
 * 50 while the evaluation tests leave it empty. A continued record reads its arguments from the
 * month before, whose row has to exist before the recomputation. Argument numbers are 1-based in
 * GetArg and 0-based in the preset and definition arrays.
 */
#include <gtest/gtest.h>

#include "EQdException.h"
#include "KindsFixture.h"
#include "TObezEnumerator.h"
#include "TObezVid.h"

namespace {

// Arguments of the maternity kind: 1 BegDate, 2 ObBrDni, 3 BrUsedDni, 4 Baza,
// 5 Procent, 6 DeteID, 7 OstDni, 8 CialaBaza.
QStringList leave(const QString &begDate, int obBrDni, const QString &baza, const QString &deteId = QString(),
                  const QString &procent = QStringLiteral("90"))
{
    // The average daily gross of 55 is a marker. It differs from the base of 50, so a test that
    // still reads 55 knows that neither an evaluation nor the minimum wage has replaced it.
    return {begDate, QString::number(obBrDni), QStringLiteral("0"), baza, procent, deteId, QString(),
            QStringLiteral("55")};
}

// Compared as a whole with the message of the exception, "\n\r" line ends included, so a change of
// wording in the program has to be repeated here.
const QString s_refusal = QStringLiteral(
    "Болнични за раждане се създават като се задава дата на започване\n\r"
    "на болничнитеот \"Деца > Ново дете > Дата на започване на болн. за раждане\"\n\r"
    "или, ако вече е зададена датата на излизане в болн. за раждане за избраното дете,\n\r"
    "от \"Деца > Болнични за раждане\"");

class Mai4Test : public KindsFixture
{
protected:
    // Working days (Monday to Friday): March 2011 23, from the 10th 16; July 2011 21,
    // among the 1st to the 22nd 16; March 2006 23, from the 10th 16.
    QDate march = month(2011, 3);
    QDate july = month(2011, 7);
};

TEST_F(Mai4Test, TheKindAnswersItsConstants)
{
    const auto kind = TObezVid::GetVidObj(db(), Mai4);
    EXPECT_EQ(kind->GetInternalVid(), 2);
    EXPECT_EQ(kind->GetOptionsFormClass(), TObezOptionsWindow::PastMonths);
    EXPECT_EQ(kind->GetOptionsCaption(), QStringLiteral("Месеци"));
    EXPECT_FALSE(kind->IsManualOnly());
    // The two answers are independent: the kind denies this one and still lets a new record start
    // as a continuation.
    EXPECT_FALSE(kind->CanUseLastMonth());
    EXPECT_TRUE(kind->DefaultUseLastMonth(march)) << "a new record still continues last month's";
    EXPECT_EQ((QStringList{kind->GetFieldBrDni(), kind->GetFieldBrDniRL(), kind->GetFieldSuma(),
                           kind->GetFieldSumaRL()}),
              (QStringList{"Mai4_DniV", "Mai4_DniVRL", "Mai4_Boln", "Mai4_BolnRL"}));
    struct Arg
    {
        const char *name;
        const char *caption;
        int type;
        int width;
        const char *autoKey;
        unsigned char flags;
    };
    // In argument order, so expected[i] is argument i + 1. The flags are written bit by bit and
    // compared as one number, for example 1 | 2 | 4 | 8 = 15 for ObBrDni.
    const Arg expected[] = {
        {"BegDate", "Начало на болничните (дата)", ftDateTime, 140, "Mai4_BegDate", 2 | 4},
        {"ObBrDni", "Общ брой дни в болнични", ftInteger, 130, "", 1 | 2 | 4 | 8},
        {"BrUsedDni", "Брой използвани дни", ftInteger, 162, "", 2 | 4 | 8},
        {"Baza", "База", ftFloat, 60, "Mai4_Baza", 2 | 4},
        {"Procent", "Процент", ftFloat, 50, "", 1 | 2 | 4},
        {"DeteID", "DeteID", ftInteger, 0, "", 8},
        {"OstDni", "Оставащи дни", ftInteger, 162, "Mai4_OstDni", 4},
        {"CialaBaza", "Средноднев.брут.ос.дох.", ftFloat, 130, "Mai4_CialaBaza", 2 | 4}};
    const TObezVidArgs &args = kind->GetArgDefs();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(args[i].Name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(args[i].Caption, QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(args[i].FieldType, expected[i].type);
        EXPECT_EQ(args[i].Width, expected[i].width);
        EXPECT_EQ(args[i].AutoKey, QString::fromLatin1(expected[i].autoKey));
        EXPECT_EQ(args[i].Flags, expected[i].flags);
    }
    // The definition array has more slots than this kind has arguments; those after the eighth
    // must report themselves unused.
    EXPECT_FALSE(args[8].isUsed());
    EXPECT_FALSE(args[9].isUsed());
}

// A record that is not continued, with a base of 50 already set (no evaluation).
struct DaysCase
{
    const char *name;
    int year;
    const char *begDate;
    // Length of the leave in calendar days, the start day included.
    int obBrDni;
    // Days already in the record before the recomputation.
    int storedBrDni;
    int brDni;
    int ostDni;
};

// gtest finds this overload by argument-dependent lookup and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const DaysCase &c, std::ostream *os)
{
    *os << c.name;
}

class Mai4Days : public Mai4Test, public testing::WithParamInterface<DaysCase> {};

// The leave ends on its start plus its length minus one day. From 10 March, 135 days are 22 in
// March, 30 in April, 31 in May, 30 in June and 22 in July, so 113 remain after March. The working
// days from the 10th to the 31st are 16, and the sum is 50 * 16 = 800.
TEST_P(Mai4Days, CountTheWorkingDaysOfTheLeaveInTheMonth)
{
    const DaysCase &c = GetParam();
    const QDate m = month(c.year, 3);
    addPayroll(m, person);
    // The 2 employer days are there to be cleared: a record that does not continue another one
    // ends with 0.
    const int id = addRecord(m, Mai4, c.storedBrDni, 2,
                             leave(QString::fromLatin1(c.begDate), c.obBrDni, QStringLiteral("50")));
    const auto obez = recomputed(id, m);
    EXPECT_EQ(obez->GetBrDni(), c.brDni);
    EXPECT_EQ(obez->GetArg(7), QVariant(c.ostDni));
    EXPECT_EQ(obez->GetBrDniRL(), 0);
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), 50.0 * c.brDni);
    EXPECT_DOUBLE_EQ(double(obez->GetSumaRL()), 0.0);
    EXPECT_EQ(obez->GetArg(4), QVariant(50.0));
    EXPECT_EQ(obez->GetArg(8), QVariant(55.0)) << "no evaluation";
}

// Counting from the start date needs a start and a record without days. With 5 days stored, or
// with no start, the result is the 23 working days of the whole month.
INSTANTIATE_TEST_SUITE_P(
    Table, Mai4Days,
    testing::Values(DaysCase{"from_its_start_2011", 2011, "10.03.2011", 135, 0, 16, 113},
                    DaysCase{"from_its_start_2006", 2006, "10.03.2006", 135, 0, 16, 113},
                    DaysCase{"days_already_set_take_the_whole_month", 2011, "10.03.2011", 135, 5, 23, 113},
                    DaysCase{"no_start_takes_the_whole_month", 2011, "", 135, 0, 23, 0},
                    DaysCase{"ending_in_the_month_leaves_no_days_after_it", 2011, "01.03.2011", 20, 0, 23, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// The July record leaves its own start and base empty and its length at 0, and gets them from
// June's. The leave ends on 22 July, so the working days are the 1st, 4 to 8, 11 to 15 and 18 to
// 22: 1 + 5 + 5 + 5 = 16, and 16 * 50 = 800.
TEST_F(Mai4Test, AContinuationCountsTheDaysUpToTheEndOfTheLeave)
{
    addRecord(month(2011, 6), Mai4, 22, 0, leave(QStringLiteral("10.03.2011"), 135, QStringLiteral("50")));
    addPayroll(july, person);
    const int id = addRecord(july, Mai4, 0, 3, leave(QString(), 0, QString(), QString(), QString()), true);
    const auto obez = recomputed(id, july);
    EXPECT_TRUE(obez->GetUseLastMonth());
    EXPECT_EQ(obez->GetArg(1), QVariant(QDate(2011, 3, 10))) << "taken over";
    EXPECT_EQ(obez->GetBrDni(), 16) << "1 to 22 July";
    EXPECT_EQ(obez->GetBrDniRL(), 3) << "a continuation leaves the employer's days";
    EXPECT_EQ(obez->GetArg(7), QVariant(0));
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), 800.0);
    EXPECT_DOUBLE_EQ(double(obez->GetSumaRL()), 0.0);
    EXPECT_FALSE(obez->ContinuesNextMonth());

    // A leave running on past the month takes its working days.
    const int august = addRecord(july, Mai4, 0, 0, leave(QString(), 0, QString(), QString(), QString()), true);
    // Changing June's row is enough, because the July record takes the length from there when it
    // is recomputed. With 145 days the leave ends on 1 August: July counts in full with 21 days
    // and one calendar day remains.
    db().exec(QStringLiteral("update dolmObez set arg2='145' where Godina_Mesec=?"), {MonthKey(month(2011, 6))});
    const auto longer = recomputed(august, july);
    EXPECT_EQ(longer->GetBrDni(), 21);
    EXPECT_EQ(longer->GetArg(7), QVariant(1));
    EXPECT_TRUE(longer->ContinuesNextMonth());
}

struct MinimumCase
{
    const char *name;
    bool noWorkingDays; // July 2011 without working days
    // Divided by the working days of July to give the lowest allowed daily base.
    int mrz;
    // Base of June's record, which July continues with.
    const char *lastBaza;
    double baza;
    double cialaBaza;
    int brDni;
};

void PrintTo(const MinimumCase &c, std::ostream *os)
{
    *os << c.name;
}

class Mai4Minimum : public Mai4Test, public testing::WithParamInterface<MinimumCase> {};

// With 21 working days a minimum wage of 240 gives 240 / 21 = 11.428571 per day, rounded to six
// decimals. A continued base of 50 lies above it and stays, as does the 55 beside it. A base of 5
// is raised, and the average daily gross is set to the same figure.
TEST_P(Mai4Minimum, AContinuedBaseIsAtLeastTheMinimumWagePerWorkingDay)
{
    const MinimumCase &c = GetParam();
    // Zero day bits leave the month without working days. There is then nothing to divide the
    // minimum wage by, so the base stays at 5 and the days and the sum are 0.
    figures.setMonth(2011, 7, c.noWorkingDays ? 0 : DefaultWorkDayBits(july), Currency::fromInt(c.mrz));
    QStringList last = leave(QStringLiteral("10.03.2011"), 135, QString::fromLatin1(c.lastBaza));
    addRecord(month(2011, 6), Mai4, 22, 0, last);
    addPayroll(july, person);
    const auto obez = recomputed(addRecord(july, Mai4, 0, 0, leave(QString(), 0, QString()), true), july);
    EXPECT_DOUBLE_EQ(obez->GetArg(4).toDouble(), c.baza);
    EXPECT_DOUBLE_EQ(obez->GetArg(8).toDouble(), c.cialaBaza);
    EXPECT_EQ(obez->GetBrDni(), c.brDni);
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), obez->GetArg(4).toDouble() * c.brDni);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Mai4Minimum,
    testing::Values(MinimumCase{"above_the_minimum", false, 240, "50", 50, 55, 16},
                    MinimumCase{"below_the_minimum", false, 240, "5", 11.428571, 11.428571, 16},
                    MinimumCase{"a_month_without_working_days_has_no_minimum", true, 240, "5", 5, 55, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// An end of leave entered for the child overrides the one worked out from start and length: 30 +
// 31 + 30 + 31 = 122 days remain after March instead of the 113 up to 22 July.
TEST_F(Mai4Test, TheChildsEndOfLeaveComesFirst)
{
    const int child = addChild(person, QDate(2011, 7, 31));
    addPayroll(march, person);
    const int id = addRecord(march, Mai4, 0, 0,
                             leave(QStringLiteral("10.03.2011"), 135, QStringLiteral("50"), QString::number(child)));
    const auto obez = recomputed(id, march);
    EXPECT_EQ(obez->GetArg(7), QVariant(122)) << "1 April to 31 July";
    EXPECT_TRUE(obez->ContinuesNextMonth());

    const int noChild = addRecord(march, Mai4, 0, 0,
                                  leave(QStringLiteral("10.03.2011"), 135, QStringLiteral("50"), QStringLiteral("999")));
    EXPECT_EQ(recomputed(noChild, march)->GetArg(7), QVariant(113)) << "no such child: from the start";
}

struct ContinuesCase
{
    const char *name;
    int recordMonth;     // of 2011
    int obBrDni;         // from 10 March 2011
    const char *childEnd; // empty: no child
    bool continues;
};

void PrintTo(const ContinuesCase &c, std::ostream *os)
{
    *os << c.name;
}

class Mai4Continues : public Mai4Test, public testing::WithParamInterface<ContinuesCase> {};

// A leave continues if its last day is later than the last day of the record's month. From 10
// March, 144 days end on 31 July and do not continue, while 145 end on 1 August and do. The
// child's end wins in both directions: it makes 135 days continue and stops 145.
TEST_P(Mai4Continues, WhenTheLeaveEndsAfterTheMonth)
{
    const ContinuesCase &c = GetParam();
    const QDate m = month(2011, c.recordMonth);
    addPayroll(m, person);
    QString deteId;
    if (*c.childEnd)
        deteId = QString::number(addChild(person, QDate::fromString(QString::fromLatin1(c.childEnd), Qt::ISODate)));
    // The remaining days are stored empty here, so the answer has to come from the dates, the
    // length and the child.
    const auto obez = load(addRecord(m, Mai4, 10, 0,
                                     leave(QStringLiteral("10.03.2011"), c.obBrDni, QStringLiteral("50"), deteId)),
                           m);
    EXPECT_EQ(obez->ContinuesNextMonth(), c.continues);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Mai4Continues,
    testing::Values(ContinuesCase{"ends_22_july_seen_in_july", 7, 135, "", false},
                    ContinuesCase{"ends_22_july_seen_in_june", 6, 135, "", true},
                    ContinuesCase{"ends_on_the_last_day", 7, 144, "", false},
                    ContinuesCase{"ends_on_the_first_of_august", 7, 145, "", true},
                    ContinuesCase{"the_childs_end_in_august", 7, 135, "2011-08-01", true},
                    ContinuesCase{"the_childs_end_in_july", 7, 145, "2011-07-31", false}),
    [](const auto &info) { return std::string(info.param.name); });

// InitNew throws for the missing start only after it has set the record up, so the caller still
// holds an object with the 23 days of the whole month. Once the preset has a start, the length and
// the percentage come from the stored defaults and the days run from the 10th.
TEST_F(Mai4Test, ANewRecordWithoutItsStartIsRefused)
{
    addPayroll(march, person);
    TAutoGenInfo preset;
    // Index 3 is argument 4; index 0, set further down, is argument 1, the start.
    preset.Args[3] = 50.0; // a base: no evaluation
    TObez refused(db(), figures);
    refused.SetPreset(preset);
    refused.SetHasPreset(true);
    try {
        refused.InitNew(0, person, Mai4, march);
        FAIL() << "no refusal";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), s_refusal);
    }
    ASSERT_NE(refused.Vid(), nullptr) << "the record stays initialised";
    EXPECT_EQ(refused.GetBrDni(), 23);

    preset.Args[0] = QDate(2011, 3, 10);
    TObez accepted(db(), figures);
    accepted.SetPreset(preset);
    accepted.SetHasPreset(true);
    accepted.InitNew(0, person, Mai4, march);
    EXPECT_EQ(accepted.GetArg(2), QVariant(135)) << "the seeded default";
    EXPECT_EQ(accepted.GetArg(5), QVariant(90.0));
    EXPECT_EQ(accepted.GetBrDni(), 16);
    EXPECT_EQ(accepted.GetArg(7), QVariant(113));
    EXPECT_FALSE(accepted.GetUseLastMonth()) << "no record last month";
}

// Evaluated: six past months with a daily gross of 30 and a daily net of 30; the
// leave from 1 March, 23 working days.
struct Mai4EvaluationCase
{
    const char *name;
    int year;
    const char *procent;
    int mrz;            // of March
    bool noWorkingDays; // March without working days
    int maximum;        // 0: the year's
    double baza;
    // The minimum can raise this average; the percentage and the cap leave it alone.
    double cialaBaza;
    int brDni;
};

void PrintTo(const Mai4EvaluationCase &c, std::ostream *os)
{
    *os << c.name;
}

class Mai4Evaluation : public Mai4Test, public testing::WithParamInterface<Mai4EvaluationCase> {};

// The base is the percentage of the daily 30, so 27 at 90 percent, then raised to the minimum wage
// per working day and then capped. A minimum of 700 gives 700 / 23 = 30.434783, which base and
// average both take. The cap is the maximum income per working day: 500 / 23 = 21.74 and 690 / 23
// = 30. The case with 690 proves the order, since a minimum applied last would leave the base at
// 30.434783.
TEST_P(Mai4Evaluation, TakesItsBaseFromThePastMonthsWithTheMinimumAndTheCap)
{
    const Mai4EvaluationCase &c = GetParam();
    const QDate m = month(c.year, 3);
    figures.setMonth(c.year, 3, c.noWorkingDays ? 0 : DefaultWorkDayBits(m), Currency::fromInt(c.mrz));
    if (c.maximum != 0)
        figures.maxInsurableIncome = Currency::fromInt(c.maximum);
    addPastMonths(m, 6, 600, 600);
    addOwnRow(m);
    const QString start = QStringLiteral("01.03.%1").arg(c.year);
    // The empty base is what makes the recomputation evaluate the past months.
    const int id = addRecord(m, Mai4, 0, 0,
                             {start, QStringLiteral("135"), QStringLiteral("0"), QString(),
                              QString::fromLatin1(c.procent), QString(), QString(), QString()});
    const auto obez = recomputed(id, m);
    EXPECT_DOUBLE_EQ(obez->GetArg(4).toDouble(), c.baza);
    EXPECT_DOUBLE_EQ(obez->GetArg(8).toDouble(), c.cialaBaza);
    EXPECT_EQ(obez->GetBrDni(), c.brDni);
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), c.baza * c.brDni);
    EXPECT_DOUBLE_EQ(double(obez->GetSumaRL()), 0.0);
    EXPECT_TRUE(sink.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Mai4Evaluation,
    testing::Values(Mai4EvaluationCase{"percent_2006", 2006, "90", 240, false, 0, 27, 30, 23},
                    Mai4EvaluationCase{"percent_2011", 2011, "90", 240, false, 0, 27, 30, 23},
                    Mai4EvaluationCase{"fractional_percent", 2011, "90.5", 240, false, 0, 27.15, 30, 23},
                    Mai4EvaluationCase{"the_minimum_wage_per_working_day", 2011, "90", 700, false, 0, 30.434783,
                                       30.434783, 23},
                    Mai4EvaluationCase{"no_minimum_without_working_days", 2011, "90", 700, true, 0, 27, 30, 0},
                    Mai4EvaluationCase{"capped", 2006, "90", 240, false, 500, 21.74, 30, 23},
                    Mai4EvaluationCase{"the_minimum_capped", 2011, "90", 700, false, 690, 30, 30.434783, 23}),
    [](const auto &info) { return std::string(info.param.name); });

// The two leaves end one day apart, on 31 July and on 1 August, so they fall on either side of the
// month's end.
TEST_F(Mai4Test, OnlyContinuingRecordsAreLeftWhenAskedFor)
{
    addPayroll(july, person);
    const int ends = addRecord(july, Mai4, 16, 0, leave(QStringLiteral("10.03.2011"), 144, QStringLiteral("50")));
    const int runsOn = addRecord(july, Mai4, 21, 0, leave(QStringLiteral("10.03.2011"), 145, QStringLiteral("50")));
    TObezEnumerator e(db(), figures);
    e.Load(0, person, 2, july);
    ASSERT_EQ(e.Count(), 2);
    // The filter is set before a second Load on the same enumerator, which has to replace the
    // earlier result and not add to it.
    e.SetOnlyContinuing(true);
    e.Load(0, person, 2, july);
    ASSERT_EQ(e.Count(), 1);
    EXPECT_EQ(e.Records(0).GetID(), runsOn);
    EXPECT_NE(e.Records(0).GetID(), ends);
}

} // namespace
