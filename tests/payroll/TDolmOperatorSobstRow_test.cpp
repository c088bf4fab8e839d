/*
 * Checks how the operator fills the payroll row of an owner: base and days, contributions and tax,
 * small-child benefit, sick and maternity pay, and the days that follow from the child records.
 * Tests first put months, earlier rows and children into the database, then open the row, run one
 * op() method on it and read the fields. amount, days and flag read the open row while stored
 * reads the database, which tells a calculated value from a posted one. A WorkDaysPrompts, created
 * before the call, answers in place of the window that asks for missing working days.
 */
#include <functional>
#include <string>
#include <vector>

#include <QDate>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "IMonthDataPrompts.h"
#include "PayrollRowFixture.h"
#include "QStringPrinter.h"

namespace {

// Valid EGNs of owners born on 1 January 1975 and 1958.
const QString s_owner = QStringLiteral("7501011232");
// Born before 1960, which raises the social rate and removes the universal pension fund: on a base
// of 1000 in March 2011, 213 and 0 where s_owner has 163 and 50.
const QString s_owner1958 = QStringLiteral("5801011230");

// Days 1 to 20 (20 working days), 1 to 21 and 1 to 22.
constexpr quint32 s_twentyDays = 0xFFFFFu;
// The lowest bit is day 1, so 0x1FFFFF sets 21 bits for days 1 to 21. Weekends are not left out,
// which makes the count of working days equal to the last day and a day such as the 11th easy to
// count from.
constexpr quint32 s_twentyOneDays = 0x1FFFFFu;
constexpr quint32 s_twentyTwoDays = 0x3FFFFFu;

const QString s_infoText = QStringLiteral("Не са посочени работните дни за този месец");

// The working-days window, scripted: records the months asked for and does what the
// test says. No other month-data window may open.
class WorkDaysPrompts : public IMonthDataPrompts
{
public:
    // Hands itself to the scope member, so declaring an object of this class before the call under
    // test is enough, and the scope ends with the object.
    WorkDaysPrompts() : m_scope(this) {}

    bool EditMonthData(QDate, QDate) override
    {
        ADD_FAILURE() << "no month data are asked for";
        return false;
    }
    bool EditPastMonths(QDate, const QString &) override
    {
        ADD_FAILURE() << "no past months are asked for";
        return false;
    }
    bool EditMonthWorkDays(QDate Month) override
    {
        months.push_back(Month);
        return onWorkDays ? onWorkDays(Month) : false;
    }

    std::function<bool(QDate)> onWorkDays;
    std::vector<QDate> months;

private:
    ScopedMonthDataPrompts m_scope;
};

// Owner rows (Vid 1) of the owner born in 1975 unless a test gives another EGN.
class OwnerRowTest : public PayrollRowFixture
{
protected:
    // Vid is forced to 1, but the EGN only gets its default when the test gave none. columns is a
    // copy, so the test's map stays as it was. The caller owns the returned data set.
    std::unique_ptr<DataSet> makeOwner(const QDate &month, QVariantMap columns)
    {
        columns.insert(QStringLiteral("Vid"), 1);
        if (!columns.contains(QStringLiteral("EGN")))
            columns.insert(QStringLiteral("EGN"), s_owner);
        return makeRow(month, columns);
    }

    static double amount(const DataSet &row, const char *name)
    {
        return row.fieldByName(QString::fromLatin1(name)).asFloat();
    }
    static int days(const DataSet &row, const char *name)
    {
        return row.fieldByName(QString::fromLatin1(name)).asInteger();
    }
    static bool flag(const DataSet &row, const char *name)
    {
        return row.fieldByName(QString::fromLatin1(name)).asBoolean();
    }

    // The stored value of a column of the row of the dataset.
    QVariant stored(const DataSet &row, const char *name)
    {
        return column(row.fieldByName(QStringLiteral("ID")).asInteger(), QString::fromLatin1(name));
    }
};

// ---------------------------------------------------------------------------
// The basic amount.

struct OsnZapCase
{
    const char *name;
    quint32 bits;
    QVariantMap columns;
    double osnZap;
    int otrDni;
    double vsitschko;
};

void PrintTo(const OsnZapCase &c, std::ostream *os)
{
    *os << c.name;
}

class OwnerOsnZap : public OwnerRowTest, public testing::WithParamInterface<OsnZapCase>
{
};

TEST_P(OwnerOsnZap, TakesTheDaysPresentAndTheCap)
{
    const OsnZapCase &c = GetParam();
    const QDate month(2011, 3, 1);
    addMonth(2011, 3, c.bits, 240);
    QVariantMap columns = c.columns;
    columns.insert(QStringLiteral("Vuznagr"), columns.value(QStringLiteral("Vuznagr"), 1000));
    auto row = makeOwner(month, columns);

    op().CalcSobstOsnZap(*row, false);

    EXPECT_DOUBLE_EQ(amount(*row, "OsnZap"), c.osnZap);
    EXPECT_EQ(days(*row, "OtrDni"), c.otrDni);
    EXPECT_DOUBLE_EQ(amount(*row, "Vsitschko"), c.vsitschko);
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_TRUE(stored(*row, "OsnZap").isNull()) << "not posted";
    EXPECT_FALSE(op().InSobstOsnZap());
    EXPECT_TRUE(sink.messages().empty());
}

// Pay is taken by days present: 1000 x 16 / 21 is 761.90. Maternity and child-raising days both
// count as absence, 4 + 6 of 20 leaving 500, but Dni_Ba6t does not. A start on 11 March leaves
// days 11 to 20. The cap is 2000 less other insured income, so 1500 leaves 500 and 2500 leaves 0,
// not a negative base, while Vsitschko stays uncapped.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnerOsnZap,
    testing::Values(
        OsnZapCase{"full_month", s_twentyDays, {}, 1000, 20, 1000},
        OsnZapCase{"sick_days", s_twentyOneDays, cols({{"BolnDni", 5}}), 761.90, 16, 761.90},
        OsnZapCase{"rounded_to_cents", s_twentyOneDays, cols({{"BolnDni", 1}}), 952.38, 20, 952.38},
        OsnZapCase{"maternity_and_child_raising_days", s_twentyDays, cols({{"Mai4_DniV", 4}, {"BrDniDete", 6}}), 500,
                   10, 500},
        OsnZapCase{"father_leave_is_no_absence", s_twentyDays, cols({{"Dni_Ba6t", 3}}), 1000, 20, 1000},
        OsnZapCase{"started_in_the_month", s_twentyDays, cols({{"BegDate", QStringLiteral("2011-03-11")}}), 500, 10,
                   500},
        OsnZapCase{"capped_with_other_insured_income", s_twentyDays, cols({{"DrugiOsigDohod", 1500}}), 500, 20, 1000},
        OsnZapCase{"other_insured_income_above_the_maximum", s_twentyDays, cols({{"DrugiOsigDohod", 2500}}), 0, 20,
                   1000},
        OsnZapCase{"capped_at_the_maximum", s_twentyDays, cols({{"Vuznagr", 2500}}), 2000, 20, 2500}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OwnerRowTest, OsnZapPostsWhenAsked)
{
    addMonth(2011, 3, s_twentyDays, 240);
    auto row = makeOwner(QDate(2011, 3, 1), cols({{"Vuznagr", 1000}, {"BolnDni", 5}}));

    op().CalcSobstOsnZap(*row, true);

    EXPECT_EQ(row->state(), TDataSetState::Browse);
    EXPECT_DOUBLE_EQ(stored(*row, "OsnZap").toDouble(), 750);
    EXPECT_EQ(stored(*row, "OtrDni").toInt(), 15);
}

// ---------------------------------------------------------------------------
// A month without working days.

TEST_F(OwnerRowTest, MissingWorkingDaysAreAskedForOnceAndUsed)
{
    WorkDaysPrompts prompts;
    // The script adds the month while the window is open, so the calculation must read the month
    // again after true comes back. Only then can it reach 750, which is 1000 x 15 / 20.
    prompts.onWorkDays = [this](QDate) {
        addMonth(2011, 3, s_twentyDays, 240);
        return true;
    };
    auto row = makeOwner(QDate(2011, 3, 1), cols({{"Vuznagr", 1000}, {"BolnDni", 5}}));

    op().CalcSobstOsnZap(*row, false);

    EXPECT_EQ(sink.texts(), QStringList{s_infoText});
    ASSERT_EQ(prompts.months.size(), 1u);
    EXPECT_EQ(prompts.months[0], QDate(2011, 3, 1));
    EXPECT_DOUBLE_EQ(amount(*row, "OsnZap"), 750);
}

TEST_F(OwnerRowTest, StillMissingWorkingDaysChangeNothing)
{
    WorkDaysPrompts prompts;
    // A month row without working days; the window is closed without any.
    addMonth(2011, 3, 0, 240);
    const int id = addRow(QDate(2011, 3, 1), cols({{"Vid", 1}, {"EGN", s_owner}, {"Vuznagr", 1000}}));
    auto row = openRow(id);

    op().CalcSobstOsnZap(*row, true);

    EXPECT_EQ(sink.texts(), QStringList{s_infoText});
    EXPECT_EQ(prompts.months.size(), 1u);
    EXPECT_EQ(row->state(), TDataSetState::Browse);
    EXPECT_TRUE(row->fieldByName(QStringLiteral("OsnZap")).isNull());
    EXPECT_TRUE(column(id, QStringLiteral("OsnZap")).isNull());
    EXPECT_FALSE(op().InSobstOsnZap());
}

TEST_F(OwnerRowTest, ANestedOsnZapDoesNothingAndKeepsTheFlag)
{
    WorkDaysPrompts prompts;
    auto row = makeOwner(QDate(2011, 3, 1), cols({{"Vuznagr", 1000}}));
    // Plays the part of an outer calculation that is still running. The month has no data, so a
    // call that went on would leave a message and a recorded month.
    op().SetInSobstOsnZap(true);

    op().CalcSobstOsnZap(*row, true);

    // The flag belongs to the outer call, so the nested one must not clear it on its way out;
    // otherwise a third call inside the outer one would run.
    EXPECT_TRUE(op().InSobstOsnZap());
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_TRUE(prompts.months.empty());
    EXPECT_EQ(row->state(), TDataSetState::Browse);
}

TEST_F(OwnerRowTest, TheReentryFlagIsClearedAfterAnException)
{
    WorkDaysPrompts prompts;
    // The return type is written out because a body that only throws would be deduced as void,
    // which does not fit std::function<bool(QDate)>.
    prompts.onWorkDays = [this](QDate) -> bool {
        EXPECT_TRUE(op().InSobstOsnZap()) << "set while the computation runs";
        throw EQdException(QStringLiteral("прекъснато"));
    };
    auto row = makeOwner(QDate(2011, 3, 1), cols({{"Vuznagr", 1000}}));

    EXPECT_THROW(op().CalcSobstOsnZap(*row, false), EQdException);
    EXPECT_FALSE(op().InSobstOsnZap());
}

// ---------------------------------------------------------------------------
// Contributions and tax.

struct OwnerRowCase
{
    const char *name;
    QDate month;
    QVariantMap columns;
    double osnZap;
    double socOs, dopPens, zov1;
    double oblZaDOD, dod;
};

void PrintTo(const OwnerRowCase &c, std::ostream *os)
{
    *os << c.name;
}

class OwnerRowContributions : public OwnerRowTest, public testing::WithParamInterface<OwnerRowCase>
{
};

TEST_P(OwnerRowContributions, FollowTheInsuranceKindAndThePerson)
{
    const OwnerRowCase &c = GetParam();
    addMonth(c.month.year(), c.month.month(), s_twentyDays, 240);
    QVariantMap columns = c.columns;
    columns.insert(QStringLiteral("Vuznagr"), 1000);
    if (!columns.contains(QStringLiteral("CustOsnZap")))
        columns.insert(QStringLiteral("CustOsnZap"), 1);
    auto row = makeOwner(c.month, columns);

    op().CalcSobstvenikRow(*row);

    EXPECT_DOUBLE_EQ(amount(*row, "OsnZap"), c.osnZap);
    // CustOsnZap 1 and 3 take the rate for all risks, 2 and 4 the lower one for the pension fund
    // only, and 0 or 5 give no social insurance. Pod_Vid 1, 2 or 3 brings it to 0 as well,
    // although CustOsnZap is 1.
    EXPECT_DOUBLE_EQ(amount(*row, "SocOs"), c.socOs);
    // 5 % of the base in 2011. It drops out for a birth before 1960 and for Pod_Vid 1 to 3, but
    // stays due with CustOsnZap 0 or 5.
    EXPECT_DOUBLE_EQ(amount(*row, "DopPens"), c.dopPens);
    // From 2007 the days without income add a share on the minimum income: with 10 such days, 600
    // x 8 % is 48 and 420 x 4.8 % x 10 / 20 is 10.08, together 58.08. Dni_Ba6t counts here,
    // although it does not lower the base, which is 600 for 8 absent days.
    EXPECT_DOUBLE_EQ(amount(*row, "Zov1"), c.zov1);
    // What is left of the uncapped pay for the days worked after the three contributions: 1000 -
    // 163 - 50 - 80 is 707. With other income of 1500 the contributions are taken on 500 but
    // subtracted from 1000, which gives 853.50.
    EXPECT_DOUBLE_EQ(amount(*row, "OblZaDOD"), c.oblZaDOD);
    EXPECT_DOUBLE_EQ(amount(*row, "DOD"), c.dod);
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_TRUE(stored(*row, "SocOs").isNull()) << "not posted";
}

const QDate s_march2011(2011, 3, 1);

// 2011: employer's rates 16.3 % (21.3 % born before 1960) for contribution kind 4,
// 12.8 % (17.8 %) for kind 3; universal pension fund 5 %; health 8 %, the employer's
// share 4.8 %; the self-insured's minimum insurable income 420; flat tax 10 %.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnerRowContributions,
    testing::Values(
        OwnerRowCase{"all_social_risks", s_march2011, {}, 1000, 163, 50, 80, 707, 0},
        OwnerRowCase{"pension_fund_only", s_march2011, cols({{"CustOsnZap", 2}}), 1000, 128, 50, 80, 742, 0},
        OwnerRowCase{"agricultural_producer_all_risks", s_march2011, cols({{"CustOsnZap", 3}}), 1000, 163, 50, 80,
                     707, 0},
        OwnerRowCase{"agricultural_producer_pension_fund_only", s_march2011, cols({{"CustOsnZap", 4}}), 1000, 128, 50,
                     80, 742, 0},
        OwnerRowCase{"no_insurance_kind", s_march2011, cols({{"CustOsnZap", 0}}), 1000, 0, 50, 80, 870, 0},
        OwnerRowCase{"unknown_insurance_kind", s_march2011, cols({{"CustOsnZap", 5}}), 1000, 0, 50, 80, 870, 0},
        OwnerRowCase{"born_before_1960", s_march2011, cols({{"EGN", s_owner1958}}), 1000, 213, 0, 80, 707, 0},
        OwnerRowCase{"foreigner_by_the_given_birth_date", s_march2011,
                     cols({{"EGN", QStringLiteral("0")}, {"LN4_IsLN4", true}, {"LN4_DataRazdane", "1955-05-05"}}), 1000,
                     213, 0, 80, 707, 0},
        OwnerRowCase{"pensioner", s_march2011, cols({{"Pod_Vid", 1}}), 1000, 0, 0, 80, 920, 0},
        OwnerRowCase{"invalid", s_march2011, cols({{"Pod_Vid", 2}}), 1000, 0, 0, 80, 920, 0},
        OwnerRowCase{"invalid_pensioner", s_march2011, cols({{"Pod_Vid", 3}}), 1000, 0, 0, 80, 920, 0},
        OwnerRowCase{"pensioner_born_before_1960", s_march2011, cols({{"Pod_Vid", 1}, {"EGN", s_owner1958}}), 1000, 0,
                     0, 80, 920, 0},
        OwnerRowCase{"tax_with_personal_labour", s_march2011, cols({{"nov", true}}), 1000, 163, 50, 80, 707, 70.70},
        OwnerRowCase{"tax_on_the_gross_not_the_capped_base", s_march2011,
                     cols({{"nov", true}, {"DrugiOsigDohod", 1500}}), 500, 81.50, 25, 40, 853.50, 85.35},
        // Health insurance on the days without income: 420 x 4.8 % x days / 20.
        OwnerRowCase{"health_on_days_without_income", s_march2011,
                     cols({{"BolnDni", 5}, {"Dni_Ba6t", 2}, {"BrDniDete", 3}}), 600, 97.80, 30, 58.08, 414.12, 0},
        OwnerRowCase{"health_on_days_without_income_to_cents", s_march2011,
                     cols({{"BolnDni", 2}, {"Mai4_DniV", 3}, {"Dni_Ba6t", 2}}), 750, 122.25, 37.50, 67.06, 523.19, 0},
        // 2007: 21.5 %, 5 %, 6 % (the employer's 3.9 %), the minimum 220.
        OwnerRowCase{"health_on_days_without_income_from_2007", QDate(2007, 3, 1),
                     cols({{"BolnDni", 5}, {"Dni_Ba6t", 2}, {"BrDniDete", 3}}), 600, 129, 30, 40.29, 400.71, 0},
        // 2006: 22.5 %, 4 %, 6 %.
        OwnerRowCase{"no_health_on_days_without_income_before_2007", QDate(2006, 3, 1),
                     cols({{"BolnDni", 5}, {"Dni_Ba6t", 2}, {"BrDniDete", 3}}), 600, 135, 24, 36, 405, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OwnerRowTest, WithoutWorkingDaysTheDeclaredIncomeIsTheBase)
{
    WorkDaysPrompts prompts;
    auto row = makeOwner(s_march2011, cols({{"Vuznagr", 1000}, {"CustOsnZap", 1}, {"BolnDni", 5}}));

    op().CalcSobstvenikRow(*row);

    EXPECT_EQ(prompts.months.size(), 1u);
    EXPECT_TRUE(row->fieldByName(QStringLiteral("OsnZap")).isNull());
    EXPECT_DOUBLE_EQ(amount(*row, "SocOs"), 163);
    EXPECT_DOUBLE_EQ(amount(*row, "Zov1"), 80) << "nothing added for the days without income";
    // No base was calculated, so the pay for the days worked is missing too and counts as 0: 0 -
    // 163 - 50 - 80 is -293. The contributions themselves fall back on Vuznagr, 16.3 % of 1000
    // being 163.
    EXPECT_DOUBLE_EQ(amount(*row, "OblZaDOD"), -293);
}

TEST_F(OwnerRowTest, AnEgnThatEncodesNoDateIsRefused)
{
    addMonth(2011, 3, s_twentyDays, 240);
    auto row = makeOwner(s_march2011, cols({{"Vuznagr", 1000}, {"CustOsnZap", 1}, {"EGN", "7513011234"}}));

    // A try block is used because the message is compared too, which EXPECT_THROW cannot do. FAIL
    // leaves the test when nothing is thrown.
    try {
        op().CalcSobstvenikRow(*row);
        FAIL() << "no exception";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Невалидно ЕГН: 7513011234"));
    }
    EXPECT_TRUE(stored(*row, "OsnZap").isNull());
}

// ---------------------------------------------------------------------------
// The small-child benefit.

struct MalkoDeteCase
{
    const char *name;
    QDate month;
    quint32 bits; // 0: no month data
    int brDniDete;
    double malkoDete;
};

void PrintTo(const MalkoDeteCase &c, std::ostream *os)
{
    *os << c.name;
}

class OwnerMalkoDete : public OwnerRowTest, public testing::WithParamInterface<MalkoDeteCase>
{
};

TEST_P(OwnerMalkoDete, IsTheBenefitPerWorkingDay)
{
    const MalkoDeteCase &c = GetParam();
    WorkDaysPrompts prompts;
    if (c.bits)
        addMonth(c.month.year(), c.month.month(), c.bits, 240);
    // The old benefit of 99 must be replaced in each case, also by 0 where the month has no
    // working days.
    auto row = makeOwner(c.month, cols({{"BrDniDete", c.brDniDete}, {"MalkoDete", 99}}));

    op().CalcSobstMalkoDete(*row);

    EXPECT_DOUBLE_EQ(amount(*row, "MalkoDete"), c.malkoDete);
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    // Unlike the base, this calculation gives 0 for missing working days and does not open the
    // window.
    EXPECT_TRUE(prompts.months.empty());
    EXPECT_TRUE(sink.messages().empty());
}

// Monthly benefit x child-raising days / working days: 240 x 5 / 20 is 60, and 240 x 7 / 22 is
// 76.36. The figure for 2008 fits a benefit of 220, as 220 x 10 / 21 is 104.76.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnerMalkoDete,
    testing::Values(MalkoDeteCase{"whole", s_march2011, s_twentyDays, 5, 60},
                    MalkoDeteCase{"to_cents", s_march2011, s_twentyTwoDays, 7, 76.36},
                    MalkoDeteCase{"benefit_of_the_year", QDate(2008, 3, 1), s_twentyOneDays, 10, 104.76},
                    MalkoDeteCase{"no_working_days", s_march2011, 0, 5, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Sick and maternity pay.

// July 2008. The six months before have 20 working days and the owner's payroll rows
// with a daily base of 20.00 for sick leave; last month's owner row, when there is
// one, pays 20.00 a day.
class OwnerLeavePay : public OwnerRowTest
{
protected:
    const QDate month = QDate(2008, 7, 1);

    void givePastMonths()
    {
        for (QDate m = month.addMonths(-6); m < month; m = m.addMonths(1)) {
            addMonth(m.year(), m.month(), s_twentyDays, 240);
            // The rows are employee rows (Vid 2) with the owner's EGN, not owner rows. ChistaSuma
            // 400 over 20 days matches the 20.00 a day, while OblDohod would give 30.00.
            addRow(m, cols({{"nomer", 5}, {"EGN", s_owner}, {"Vid", 2}, {"OblDohod", 600}, {"ChistaSuma", 400},
                            {"OtrDni", 20}}));
        }
    }

    void giveLastMonthsOwnerRow(const QVariantMap &columns)
    {
        QVariantMap all = columns;
        // June already has a row with nomer 5 of the same person when givePastMonths ran first, so
        // this one has its own number. The data set returned by makeOwner is dropped at once; only
        // the stored row is needed.
        all.insert(QStringLiteral("nomer"), 6);
        makeOwner(month.addMonths(-1), all);
    }
};

struct LeavePayCase
{
    const char *name;
    bool recalc;
    bool useLastBefore;
    bool lastMonthsOwnerRow;
    double boln, bolnRL;
    int dniBolnRL;
    bool useLastAfter;
};

void PrintTo(const LeavePayCase &c, std::ostream *os)
{
    *os << c.name;
}

class OwnerSickPay : public OwnerLeavePay, public testing::WithParamInterface<LeavePayCase>
{
};

TEST_P(OwnerSickPay, ContinuesOrEvaluates)
{
    const LeavePayCase &c = GetParam();
    givePastMonths();
    addMonth(2008, 7, s_twentyDays, 240);
    if (c.lastMonthsOwnerRow)
        giveLastMonthsOwnerRow(cols({{"BolnDni", 6}, {"Boln", 100}, {"BolnRL", 20}}));
    auto row = makeOwner(month, cols({{"BolnDni", 5}, {"SobBoln_UseLast", c.useLastBefore}, {"Dni_BolnRL", 9}}));

    op().UpdateSobstBoln(*row, c.recalc);

    EXPECT_DOUBLE_EQ(amount(*row, "Boln"), c.boln);
    EXPECT_DOUBLE_EQ(amount(*row, "BolnRL"), c.bolnRL);
    EXPECT_EQ(days(*row, "Dni_BolnRL"), c.dniBolnRL);
    EXPECT_EQ(flag(*row, "SobBoln_UseLast"), c.useLastAfter);
    EXPECT_TRUE(row->fieldByName(QStringLiteral("Mai4_Boln")).isNull()) << "maternity pay untouched";
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_TRUE(sink.messages().empty());
}

// Continuing takes last month's daily pay, (100 + 20) / 6 is 20, for 5 days: 100 in Boln and
// nothing in BolnRL. Evaluating anew splits the 5 days into 4 at 20 and 1 day in BolnRL. A set
// flag with no row of last month gives 0 without falling back to a new evaluation, whereas with
// recalc it does fall back and the flag keeps its value.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnerSickPay,
    testing::Values(
        LeavePayCase{"recalc_continues_last_month", true, false, true, 100, 0, 0, true},
        LeavePayCase{"recalc_without_last_month_keeps_the_flag_set", true, true, false, 80, 20, 1, true},
        LeavePayCase{"recalc_without_last_month_keeps_the_flag_clear", true, false, false, 80, 20, 1, false},
        LeavePayCase{"stored_flag_continues", false, true, true, 100, 0, 0, true},
        LeavePayCase{"stored_flag_clear_evaluates_anew", false, false, true, 80, 20, 1, false},
        LeavePayCase{"stored_flag_without_last_month_gives_nothing", false, true, false, 0, 0, 0, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OwnerLeavePay, MaternityPayContinuesLastMonth)
{
    addMonth(2008, 7, s_twentyDays, 240);
    // No past months are given, so the pay can only come from this row: 150 / 10 is 15 a day, and
    // 4 days make 60.
    giveLastMonthsOwnerRow(cols({{"Mai4_DniV", 10}, {"Mai4_Boln", 150}}));
    auto row = makeOwner(month, cols({{"Mai4_DniV", 4}}));

    op().UpdateSobstBolnAll(*row, true);

    EXPECT_DOUBLE_EQ(amount(*row, "Mai4_Boln"), 60);
    EXPECT_DOUBLE_EQ(amount(*row, "Mai4_BolnRL"), 0);
    EXPECT_TRUE(flag(*row, "SobRBoln_UseLast"));
    // No sick days: the sick pay is 0 and its continuation flag stays clear.
    EXPECT_DOUBLE_EQ(amount(*row, "Boln"), 0);
    EXPECT_FALSE(flag(*row, "SobBoln_UseLast"));
    EXPECT_EQ(days(*row, "Dni_BolnRL"), 0);
}

// ---------------------------------------------------------------------------
// Maternity days, birth help and child-raising days from the owner's children.

struct Child
{
    QDate birth;
    int deteNomer = 1;
    bool malko = false;
    QDate from, to, mai4End;
    QString parent = s_owner;
    // With 1 the child's row is not counted, even when parent is the owner.
    int rez4 = 0;
};

struct Mai4Case
{
    const char *name;
    std::vector<Child> children;
    int mai4DniV, brDniDete;
    double mai4Help, malkoDete, mai4Boln, osnZap;
};

void PrintTo(const Mai4Case &c, std::ostream *os)
{
    *os << c.name;
}

// March 2011 with 20 working days (days 1 to 20); last month's owner row pays 15.00
// a day of maternity leave. The row starts with 5 child-raising days, a small-child
// benefit of 60 and a birth help of 50.
class OwnerMai4 : public OwnerRowTest, public testing::WithParamInterface<Mai4Case>
{
protected:
    void addChild(const Child &c)
    {
        const auto date = [](const QDate &d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); };
        db().exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, V_Otpuska_Ot, V_Otpuska_Do, Malko_Dete, "
                                 "DeteNomer, Mai4_End, Rez4) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {c.parent, date(c.birth), date(c.from), date(c.to), c.malko, c.deteNomer, date(c.mai4End), c.rez4});
    }

    std::unique_ptr<DataSet> prepare(const std::vector<Child> &children)
    {
        addMonth(2011, 3, s_twentyDays, 240);
        makeOwner(QDate(2011, 2, 1), cols({{"Mai4_DniV", 20}, {"Mai4_Boln", 300}}));
        for (const Child &child : children)
            addChild(child);
        // The leftovers 5, 60 and 50 show which fields a calculation replaces: the birth help of
        // 50 survives in no case, while days and benefit stay when no child changes them.
        return makeOwner(s_march2011, cols({{"nomer", 2}, {"Vuznagr", 1000}, {"BrDniDete", 5}, {"MalkoDete", 60},
                                            {"Mai4_Help", 50}}));
    }
};

TEST_P(OwnerMai4, FollowsTheChildren)
{
    const Mai4Case &c = GetParam();
    auto row = prepare(c.children);

    op().CalcSobstMai4(*row, false);

    // Working days inside the leave, both ends included: 11 to 20 March gives 10, and an end on 8
    // March gives 8.
    EXPECT_EQ(days(*row, "Mai4_DniV"), c.mai4DniV);
    // Small-child days start the day after the maternity leave, 9 to 20 March being 12, and end
    // with Mai4_End or the second birthday, that day included. Maternity leave in the month with
    // no small child sets them to 0.
    EXPECT_EQ(days(*row, "BrDniDete"), c.brDniDete);
    // Due in the month of birth: 200 for a first child, and 300 for a second and a fourth
    // together.
    EXPECT_DOUBLE_EQ(amount(*row, "Mai4_Help"), c.mai4Help);
    EXPECT_DOUBLE_EQ(amount(*row, "MalkoDete"), c.malkoDete);
    EXPECT_DOUBLE_EQ(amount(*row, "Mai4_Boln"), c.mai4Boln);
    // Calculated after the days, since it depends on them: 8 maternity days leave 12 of 20, so
    // 600; 8 + 12 days leave nothing.
    EXPECT_DOUBLE_EQ(amount(*row, "OsnZap"), c.osnZap);
    EXPECT_EQ(row->state(), TDataSetState::Edit);
    EXPECT_TRUE(sink.messages().empty());
}

Child leave(QDate birth, QDate from, QDate to, int deteNomer = 1)
{
    Child c;
    c.birth = birth;
    c.from = from;
    c.to = to;
    c.deteNomer = deteNomer;
    return c;
}

// No from or to, so there is no maternity leave. Without mai4End the small-child leave runs to the
// second birthday.
Child small(QDate birth, QDate mai4End = QDate())
{
    Child c;
    c.birth = birth;
    c.malko = true;
    c.mai4End = mai4End;
    return c;
}

Child smallAfterLeave(QDate birth, QDate from, QDate to)
{
    Child c = leave(birth, from, to);
    c.malko = true;
    return c;
}

// Works on a copy and changes who the child belongs to. The case that uses it has two such
// children, each left out for one reason: rez4 of 1 in the first, another parent in the second.
Child ofOthers(Child c, const QString &parent, int rez4)
{
    c.parent = parent;
    c.rez4 = rez4;
    return c;
}

// The small-child window of 2011 is one year; the leave ends at the second birthday.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnerMai4,
    testing::Values(
        Mai4Case{"no_children", {}, 0, 5, 0, 60, 0, 750},
        Mai4Case{"leave_starts_in_the_month_and_the_child_is_born",
                 {leave(QDate(2011, 3, 25), QDate(2011, 3, 11), QDate(2012, 4, 1))}, 10, 0, 200, 60, 150, 500},
        Mai4Case{"leave_goes_on", {leave(QDate(2010, 10, 1), QDate(2010, 9, 15), QDate(2011, 10, 1), 2)}, 20, 0, 0,
                 60, 300, 0},
        Mai4Case{"leave_ends_in_the_month", {leave(QDate(2010, 1, 15), QDate(2010, 1, 1), QDate(2011, 3, 8))}, 8, 0, 0,
                 60, 120, 600},
        Mai4Case{"leave_ended_before_the_month", {leave(QDate(2010, 1, 15), QDate(2010, 1, 1), QDate(2011, 2, 8))}, 0,
                 5, 0, 60, 0, 750},
        Mai4Case{"small_child_leave_after_the_maternity_leave",
                 {smallAfterLeave(QDate(2010, 1, 15), QDate(2010, 1, 1), QDate(2011, 3, 8))}, 8, 12, 0, 144, 120, 0},
        Mai4Case{"small_child_leave_goes_on", {small(QDate(2010, 5, 10))}, 0, 20, 0, 240, 0, 0},
        Mai4Case{"small_child_leave_ends_in_the_month", {small(QDate(2010, 2, 20), QDate(2011, 3, 15))}, 0, 15, 0, 180,
                 0, 250},
        Mai4Case{"small_child_leave_ends_at_the_second_birthday", {small(QDate(2009, 3, 12))}, 0, 12, 0, 144, 0, 400},
        Mai4Case{"small_child_leave_ended_before_the_month", {small(QDate(2010, 2, 20), QDate(2011, 2, 20))}, 0, 0, 0,
                 0, 0, 1000},
        Mai4Case{"child_past_the_small_child_age", {small(QDate(2009, 1, 10))}, 0, 5, 0, 60, 0, 750},
        Mai4Case{"small_child_born_in_the_month", {small(QDate(2011, 3, 5))}, 0, 5, 200, 60, 0, 750},
        Mai4Case{"birth_help_by_order", {leave(QDate(2011, 3, 5), {}, {}, 2), leave(QDate(2011, 3, 5), {}, {}, 4)}, 0,
                 5, 300, 60, 0, 750},
        Mai4Case{"family_rows_and_other_parents_children_do_not_count",
                 {ofOthers(leave(QDate(2011, 3, 25), QDate(2011, 3, 11), QDate(2012, 4, 1)), s_owner, 1),
                  ofOthers(leave(QDate(2011, 3, 25), QDate(2011, 3, 11), QDate(2012, 4, 1)), s_owner1958, 0)},
                 0, 5, 0, 60, 0, 750}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(OwnerMai4, PostsTheRowWhenAsked)
{
    // This test has the fixture of the table but no parameter, so it passes its children to
    // prepare itself; GetParam may be called only in the TEST_P tests.
    auto row = prepare({leave(QDate(2011, 3, 25), QDate(2011, 3, 11), QDate(2012, 4, 1))});

    op().CalcSobstMai4(*row, true);

    EXPECT_EQ(row->state(), TDataSetState::Browse);
    EXPECT_EQ(stored(*row, "Mai4_DniV").toInt(), 10);
    EXPECT_DOUBLE_EQ(stored(*row, "Mai4_Boln").toDouble(), 150);
    EXPECT_DOUBLE_EQ(stored(*row, "OsnZap").toDouble(), 500);
    EXPECT_TRUE(stored(*row, "SobRBoln_UseLast").toBool());
}

} // namespace
