// The edit window of records of the computed kinds, through the fake window.

#include <gtest/gtest.h>

#include "FakeObezEditDialog.h"
#include "KindsFixture.h"
#include "TAutoField.h"

namespace {

// Builds stored sick-leave and maternity records for March 2011 and opens their edit window
// through a fake. The function given to the factory plays the clerk: it acts on the window and its
// result closes it, true making Edit return 1 and false 2. The factory keeps the window
// afterwards, so the tests inspect it once Edit has returned.
class ComputedEditTest : public KindsFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the payroll row needs the database it prepares.
        KindsFixture::SetUp();
        addPayroll(march, person);
    }

    // The arguments are, in order, the base, the percent and the average daily gross income, as
    // the captions below show.
    std::unique_ptr<TObez> sickLeave(bool manual)
    {
        return stored(Boln, {QStringLiteral("12.5"), QStringLiteral("80"), QStringLiteral("15.6")}, manual);
    }
    // Eight arguments, of which 1, 4, 5, 7 and 8 get a box when the record is entered by hand; 2,
    // 3 and 6 are internal.
    std::unique_ptr<TObez> maternity(bool manual)
    {
        return stored(Mai4,
                      {QStringLiteral("10.03.2011"), QStringLiteral("135"), QStringLiteral("0"), QStringLiteral("50"),
                       QStringLiteral("90"), QString(), QStringLiteral("113"), QStringLiteral("55")},
                      manual);
    }
    // Stores a record of 5 days and loads it back. The NotAutoGen flag is written by a separate
    // update, which must come before load for the object to see it.
    std::unique_ptr<TObez> stored(int vid, const QStringList &args, bool manual)
    {
        const int id = addRecord(march, vid, 5, 3, args);
        db().exec(QStringLiteral("update dolmObez set NotAutoGen=? where ID=?"), {int(manual), id});
        return load(id, march);
    }

    // Widths in the order of the boxes, so they line up with tags() and captions().
    static QList<int> widths(const FakeEditWindow &w)
    {
        QList<int> list;
        for (const FakeEditWindow::Box &b : w.boxes)
            list << b.field.Width;
        return list;
    }

    const QDate march = month(2011, 3);
};

// These tags mark the boxes that are not arguments; an argument's box has the argument's number,
// from 1, as its tag.
constexpr int s_days = TAutoField::TagBrDni;
constexpr int s_employerDays = TAutoField::TagBrDniRL;
constexpr int s_sum = TAutoField::TagSuma;
constexpr int s_employerSum = TAutoField::TagSumaRL;

// With computing on, the arguments stay hidden and only days and sums can be edited.
TEST_F(ComputedEditTest, AComputedSickLeaveShowsItsDaysAndSumsAndTheMonthsButton)
{
    FakeObezEditDialogFactory factory([](FakeEditWindow &) { return false; });
    const auto obez = sickLeave(false);
    EXPECT_EQ(obez->Edit(), 2);
    const FakeEditWindow &w = factory.window;
    EXPECT_EQ(w.caption, QStringLiteral("Болнични-неработотоспособност"));
    EXPECT_EQ(w.tags(), (QList<int>{s_days, s_employerDays, s_sum, s_employerSum}));
    EXPECT_FALSE(w.notAutoGen);
    EXPECT_TRUE(w.autoGenEnabled);
    EXPECT_TRUE(w.useLastMonthVisible);
    EXPECT_TRUE(w.optionsVisible);
    EXPECT_EQ(w.optionsCaption, QStringLiteral("Месеци"));
    EXPECT_EQ(w.optionsWindow, TObezOptionsWindow::PastMonths);
}

TEST_F(ComputedEditTest, AHandEnteredSickLeaveAlsoShowsItsArguments)
{
    FakeObezEditDialogFactory factory([](FakeEditWindow &) { return false; });
    const auto obez = sickLeave(true);
    obez->Edit();
    const FakeEditWindow &w = factory.window;
    // The argument boxes 1 to 3 stand between the days and the sums.
    EXPECT_EQ(w.tags(), (QList<int>{s_days, s_employerDays, 1, 2, 3, s_sum, s_employerSum}));
    EXPECT_EQ(w.captions(),
              (QStringList{QStringLiteral("Брой дни(ФРЦ)"), QStringLiteral("Брой дни(р-л)"), QStringLiteral("База"),
                           QStringLiteral("Процент"), QStringLiteral("Средноднев.брут.ос.дох."),
                           QStringLiteral("Сума за с-ка на СО"), QStringLiteral("Сума за с-ка на работ.")}));
    EXPECT_EQ(widths(w), (QList<int>{60, 60, 60, 50, 130, 200, 200}));
    EXPECT_TRUE(w.notAutoGen);
    EXPECT_TRUE(w.autoGenEnabled) << "the clerk may go back to computing";
}

TEST_F(ComputedEditTest, AMaternityRecordOffersNoContinuationAndHidesItsInnerArguments)
{
    FakeObezEditDialogFactory factory([](FakeEditWindow &) { return false; });
    const auto computed = maternity(false);
    computed->Edit();
    EXPECT_EQ(factory.window.tags(), (QList<int>{s_days, s_employerDays, s_sum, s_employerSum}));
    EXPECT_FALSE(factory.window.useLastMonthVisible);
    EXPECT_TRUE(factory.window.optionsVisible);

    // The same factory serves the second window, so factory.window now describes this record and
    // the checks on the first one had to come before.
    const auto manual = maternity(true);
    manual->Edit();
    const FakeEditWindow &w = factory.window;
    EXPECT_EQ(w.tags(), (QList<int>{s_days, s_employerDays, 1, 4, 5, 7, 8, s_sum, s_employerSum}));
    // Skips the two day boxes and takes the five argument boxes, tags 1, 4, 5, 7 and 8.
    EXPECT_EQ(w.captions().mid(2, 5),
              (QStringList{QStringLiteral("Начало на болничните (дата)"), QStringLiteral("База"),
                           QStringLiteral("Процент"), QStringLiteral("Оставащи дни"),
                           QStringLiteral("Средноднев.брут.ос.дох.")}));
    EXPECT_EQ(widths(w).mid(2, 5), (QList<int>{140, 60, 50, 162, 130}));
    // Box 2 is the first behind the day boxes, that is argument 1, the start date.
    EXPECT_EQ(w.boxes[2].text, QStringLiteral("10.03.2011"));
}

// One visit to an argument's box: what is typed, and what the window and the record hold after
// leaving it.
struct ArgExitCase
{
    const char *name;
    bool maternity;
    int tag;
    const char *typed;
    const char *warning; // empty: accepted
    const char *boxText; // afterwards
    QVariant value;      // the record's argument afterwards
};

void PrintTo(const ArgExitCase &c, std::ostream *os)
{
    *os << c.name;
}

class ComputedArgExit : public ComputedEditTest, public testing::WithParamInterface<ArgExitCase> {};

// Covers refused and accepted input. A refused value brings back the old text, a warning and the
// focus; an accepted one reaches the record even though the window is then closed with false.
TEST_P(ComputedArgExit, RefusesAWrongArgumentAndRestoresIt)
{
    const ArgExitCase &c = GetParam();
    FakeObezEditDialogFactory factory([&c](FakeEditWindow &w) {
        w.enter(c.tag, QString::fromUtf8(c.typed));
        return false;
    });
    // Both records are entered by hand, because a computed one has no argument boxes to type into.
    const auto obez = c.maternity ? maternity(true) : sickLeave(true);
    EXPECT_EQ(obez->Edit(), 2);
    FakeEditWindow &w = factory.window;
    EXPECT_EQ(w.text(c.tag), QString::fromUtf8(c.boxText));
    // Tests the first character, so an empty warning means that the input is accepted.
    if (*c.warning) {
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.warning)});
        EXPECT_EQ(w.focused, c.tag);
    } else {
        EXPECT_TRUE(sink.texts().isEmpty());
    }
    EXPECT_EQ(obez->GetArg(c.tag), c.value);
    // The stored 5 days must survive a changed argument.
    EXPECT_EQ(obez->GetBrDni(), 5) << "no recomputation of a record entered by hand";
}

// Numbers take a point and not a comma, and the remaining days must be whole. An emptied number
// box becomes 0, while an emptied date is refused. The last function turns the case name into the
// test's name, so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ComputedArgExit,
    testing::Values(
        ArgExitCase{"letters_in_the_base", false, 1, "abc", "Въведете коректно число", "12.5", QVariant(12.5)},
        ArgExitCase{"comma_in_the_percent", false, 2, "80,5", "Въведете коректно число", "80", QVariant(80.0)},
        ArgExitCase{"a_new_base", false, 1, "13.25", "", "13.25", QVariant(13.25)},
        ArgExitCase{"an_empty_base_is_zero", false, 3, "", "", "0", QVariant(0.0)},
        ArgExitCase{"fraction_of_remaining_days", true, 7, "1.5", "Въведете коректно число", "113", QVariant(113)},
        ArgExitCase{"no_such_date", true, 1, "31.02.2011", "Въведете коректна дата", "10.03.2011",
                    QVariant(QDate(2011, 3, 10))},
        ArgExitCase{"letters_in_the_date", true, 1, "abc", "Въведете коректна дата", "10.03.2011",
                    QVariant(QDate(2011, 3, 10))},
        ArgExitCase{"an_empty_date", true, 1, "", "Въведете коректна дата", "10.03.2011",
                    QVariant(QDate(2011, 3, 10))},
        ArgExitCase{"a_new_date", true, 1, "15.03.2011", "", "15.03.2011", QVariant(QDate(2011, 3, 15))}),
    [](const auto &info) { return std::string(info.param.name); });

// The sum follows from the new days and the stored base: 8 × 12.50 = 100, shown in the open window
// as well as in the record.
TEST_F(ComputedEditTest, ChangingTheDaysOfAComputedRecordRecomputesIt)
{
    FakeObezEditDialogFactory factory([](FakeEditWindow &w) {
        w.enter(s_days, QStringLiteral("8"));
        return true;
    });
    const auto obez = sickLeave(false);
    EXPECT_EQ(obez->Edit(), 1);
    EXPECT_EQ(obez->GetBrDni(), 8);
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), 100.0) << "12.50 a day";
    EXPECT_EQ(factory.window.text(s_sum), QStringLiteral("100"));
    // The base of 12.5 is already set, so no payroll rows are priced to find it.
    EXPECT_EQ(figures.pricedRows, 0) << "a set base is not evaluated again";
}

TEST_F(ComputedEditTest, TheRecalculationRequestEvaluatesASetBaseAgain)
{
    // Gives the recalculation past months to work from; the stored base of 12.5 would otherwise
    // have nothing to be replaced with.
    addPastMonths(march, 6, 600, 600);
    // Starts as true, so the check below also fails if the window function never runs.
    bool forcedAfterwards = true;
    FakeObezEditDialogFactory factory([&forcedAfterwards](FakeEditWindow &w) {
        w.recalculate();
        // Read while the window is still open, to show that the request is used up by the
        // recalculation itself and not by closing.
        forcedAfterwards = w.obez->GetForceRecalc();
        return true;
    });
    const auto obez = sickLeave(false);
    EXPECT_EQ(obez->Edit(), 1);
    EXPECT_FALSE(forcedAfterwards);
    // The new average of 30 at the stored 80 percent gives a base of 24, and the 5 days then make
    // 120.
    EXPECT_EQ(obez->GetArg(1), QVariant(24.0));
    EXPECT_EQ(obez->GetArg(3), QVariant(30.0));
    EXPECT_DOUBLE_EQ(double(obez->GetSuma()), 120.0);
    EXPECT_EQ(factory.window.text(s_sum), QStringLiteral("120"));
}

} // namespace
