/*
 * Checks Edit() of a benefit or deduction record without a real window: a script handed to the
 * fake window's factory plays the user, and its return value closes the window, true for OK and
 * false for cancel. A test prepares a record, calls Edit(), which builds the boxes and runs the
 * script, and then compares the record, the message sink and the window kept in the factory. Text
 * set with type() waits for OK, whereas enter() also runs the box's exit handler, whose changes to
 * the record survive a cancel. The factory must exist before Edit() is called.
 */
#include <memory>

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include "BenefitsFixture.h"
#include "FakeObezEditDialog.h"
#include "IObezEditDialog.h"
#include "TAutoField.h"
#include "TObez.h"

namespace {

const QString s_egn = QStringLiteral("7501011234");

class ObezEditTest : public BenefitsFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: the rows added below go into the database it prepares.
        BenefitsFixture::SetUp();
        march = month(2011, 3);
        vedom = addVedom(march, 1, s_egn);
        udrujka = addDeduction(QStringLiteral("Удръжка"));
    }

    // A stored non-standard benefit (kind 3) with 4 and 2 days, sums 12.5 and 3.5.
    std::unique_ptr<TObez> storedBenefit(bool manual)
    {
        Stored s;
        s.brDni = 4;
        s.brDniRL = 2;
        s.suma = 12.5;
        s.sumaRL = 3.5;
        const int id = addObez(march, s_egn, 3, s);
        // The mode is written straight into the row, before Load reads it, so the returned record
        // starts as manual or computed as the test asked.
        db().exec(QStringLiteral("update dolmObez set NotAutoGen=? where ID=?"), {int(manual), id});
        auto obez = std::make_unique<TObez>(db(), engine);
        obez->Load(vedom, s_egn, id, march);
        return obez;
    }

    QDate march;
    // Id of the person's March payroll row, which Load and InitNew take together with the person
    // and the month.
    int vedom = 0;
    int udrujka = 0;
};

TEST_F(ObezEditTest, WithoutAWindowNothingIsShownAndTheEditIsCancelled)
{
    // No factory exists yet, so Edit() has nothing to open. It reports 2, the same result as a
    // cancelled window.
    ASSERT_FALSE(ObezEditDialogInstalled());
    const auto obez = storedBenefit(true);
    EXPECT_EQ(obez->Edit(), 2);
    EXPECT_EQ(obez->GetBrDni(), 4);
    EXPECT_TRUE(sink.texts().isEmpty());
    {
        // The inner scope matters: the factory installs the window when constructed and removes it
        // when destroyed, and both states are checked.
        FakeObezEditDialogFactory factory;
        EXPECT_TRUE(ObezEditDialogInstalled());
    }
    EXPECT_FALSE(ObezEditDialogInstalled()) << "the guard removes the window again";
}

TEST_F(ObezEditTest, TheDeductionShowsOneSumBoxAndForcesManual)
{
    FakeObezEditDialogFactory factory([](FakeEditWindow &) { return false; });
    TObez obez(db(), engine);
    obez.InitNew(vedom, s_egn, udrujka, march);
    obez.SetSuma(20);
    EXPECT_EQ(obez.Edit(), 2);

    const FakeEditWindow &w = factory.window;
    EXPECT_EQ(w.caption, QStringLiteral("Удръжка"));
    // A deduction has neither days nor an employer sum, so the sum is its single box.
    EXPECT_EQ(w.tags(), QList<int>{TAutoField::TagSuma});
    EXPECT_EQ(w.captions(), QStringList{QStringLiteral("Сума")});
    EXPECT_EQ(w.boxes[0].field.Width, 200);
    EXPECT_EQ(w.boxes[0].field.ValueType, ftFloat);
    EXPECT_EQ(w.boxes[0].text, QStringLiteral("20"));
    EXPECT_TRUE(w.notAutoGen) << "manual only";
    EXPECT_FALSE(w.autoGenEnabled);
    EXPECT_FALSE(w.useLastMonthVisible);
    EXPECT_FALSE(w.optionsVisible);
    EXPECT_EQ(w.obez, &obez);
    // The window was forced to manual while the record still says computed. The script cancelled,
    // so the two are expected to differ here.
    EXPECT_FALSE(obez.GetNotAutoGen()) << "the record takes the mode only on OK";
}

TEST_F(ObezEditTest, ABenefitShowsItsDaysAndBothSums)
{
    FakeObezEditDialogFactory factory([](FakeEditWindow &) { return false; });
    // The record is stored as computed on purpose: the window must show manual for this kind all
    // the same.
    const auto obez = storedBenefit(false);
    obez->Edit();

    const FakeEditWindow &w = factory.window;
    EXPECT_EQ(w.caption, QStringLiteral("Неспазено предизвестие чл.220"));
    // The lists are compared in order, so this also fixes the sequence of the boxes; the captions,
    // widths and texts below follow the same sequence.
    EXPECT_EQ(w.tags(), (QList<int>{TAutoField::TagBrDni, TAutoField::TagBrDniRL, TAutoField::TagSuma,
                                    TAutoField::TagSumaRL}));
    EXPECT_EQ(w.captions(), (QStringList{QStringLiteral("Брой дни(ФРЦ)"), QStringLiteral("Брой дни(р-л)"),
                                         QStringLiteral("Сума за с-ка на СО"),
                                         QStringLiteral("Сума за с-ка на работ.")}));
    QList<int> widths;
    QStringList texts;
    for (const FakeEditWindow::Box &b : w.boxes) {
        widths << b.field.Width;
        texts << b.text;
    }
    EXPECT_EQ(widths, (QList<int>{60, 60, 200, 200}));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("12.5"),
                                  QStringLiteral("3.5")}));
    EXPECT_TRUE(w.notAutoGen) << "manual only, whatever the record says";
    EXPECT_FALSE(w.autoGenEnabled);
}

struct ExitCase
{
    // Becomes part of the generated test name, so it has to be unique and made of letters, digits
    // and underscores.
    const char *name;
    int tag;
    const char *typed;
    const char *warning; // empty: accepted
    const char *boxText; // the box's text afterwards
};

// GoogleTest finds this by the argument's type and uses it to show the parameter, so it has to
// stay in the namespace of ExitCase.
void PrintTo(const ExitCase &c, std::ostream *os)
{
    *os << c.name;
}

class ObezExitCheck : public ObezEditTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ObezExitCheck, RefusesAWrongEntryAndRestoresTheRecordsValue)
{
    const ExitCase &c = GetParam();
    bool passed = false;
    // The script runs inside Edit(), so the locals it captures by reference are still alive. It
    // leaves one box and then cancels, which means that any change found in the record came from
    // the exit handler.
    FakeObezEditDialogFactory factory([&c, &passed](FakeEditWindow &w) {
        passed = w.enter(c.tag, QString::fromUtf8(c.typed));
        return false;
    });
    const auto obez = storedBenefit(true);
    EXPECT_EQ(obez->Edit(), 2);
    EXPECT_EQ(passed, QString::fromUtf8(c.warning).isEmpty()) << "the handler tells the window whether the box passed";

    FakeEditWindow &w = factory.window;
    EXPECT_EQ(w.text(c.tag), QString::fromUtf8(c.boxText));
    const QString warning = QString::fromUtf8(c.warning);
    if (!warning.isEmpty()) {
        EXPECT_EQ(sink.texts(), QStringList{warning});
        // A refused entry brings the focus back to its own box, besides giving exactly one
        // message.
        EXPECT_EQ(w.focused, c.tag);
    } else {
        EXPECT_TRUE(sink.texts().isEmpty());
    }
    // A manual record stores an accepted entry at once; the handler's changes stay
    // although the window was cancelled.
    const bool stored = warning.isEmpty();
    // Taken from the box after the handler ran, not from what was typed: an empty days box becomes
    // "0", so 0 is expected in the record.
    const double entered = QString::fromUtf8(c.boxText).toDouble();
    // Only the box under test may change its value, and only if accepted. For "days" the days
    // become 7 while 2, 12.5 and 3.5 stay; for "fraction_of_days" all four values stay.
    auto expect = [&](int tag, double original, double actual) {
        EXPECT_EQ(actual, c.tag == tag && stored ? entered : original) << tag;
    };
    expect(TAutoField::TagBrDni, 4, obez->GetBrDni());
    expect(TAutoField::TagBrDniRL, 2, obez->GetBrDniRL());
    expect(TAutoField::TagSuma, 12.5, double(obez->GetSuma()));
    expect(TAutoField::TagSumaRL, 3.5, double(obez->GetSumaRL()));
}

// Blank input counts as zero, also when it is a single space. Days must be whole, so "1.5" is
// refused, and a sum takes a point but no comma, so "1,5" is refused while "7.25" passes.
INSTANTIATE_TEST_SUITE_P(
    Table, ObezExitCheck,
    testing::Values(ExitCase{"empty_days_are_zero", TAutoField::TagBrDni, "", "", "0"},
                    ExitCase{"days", TAutoField::TagBrDni, "7", "", "7"},
                    ExitCase{"fraction_of_days", TAutoField::TagBrDni, "1.5", "Въведете коректен брой дни", "4"},
                    ExitCase{"letters_in_employer_days", TAutoField::TagBrDniRL, "x",
                             "Въведете коректен брой дни", "2"},
                    ExitCase{"letters_in_sum", TAutoField::TagSuma, "abc", "Въведете коректна сума", "12.5"},
                    ExitCase{"comma_in_employer_sum", TAutoField::TagSumaRL, "1,5", "Въведете коректна сума",
                             "3.5"},
                    ExitCase{"empty_sum_is_zero", TAutoField::TagSuma, " ", "", "0"},
                    ExitCase{"employer_sum", TAutoField::TagSumaRL, "7.25", "", "7.25"}),
    [](const auto &info) { return std::string(info.param.name); });

// On a computed record the sums belong to the computation. Leaving the days box stores 7 and
// recomputes, after which both sum boxes show the record again and the 99 and 55 are gone.
TEST_F(ObezEditTest, AComputedRecordStoresOnlyItsDaysAndRecomputes)
{
    FakeObezEditDialogFactory factory([](FakeEditWindow &w) {
        w.enter(TAutoField::TagSuma, QStringLiteral("99")); // not stored
        w.type(TAutoField::TagSumaRL, QStringLiteral("55"));
        w.enter(TAutoField::TagBrDni, QStringLiteral("7"));
        return false;
    });
    const auto obez = storedBenefit(false);
    obez->Edit();
    EXPECT_EQ(obez->GetBrDni(), 7);
    EXPECT_EQ(double(obez->GetSuma()), 12.5);
    FakeEditWindow &w = factory.window;
    EXPECT_EQ(w.generated, 1) << "refreshed, not rebuilt";
    EXPECT_EQ(w.text(TAutoField::TagSuma), QStringLiteral("12.5")) << "rewritten from the record";
    // Compared with the record's own value, so the test does not fix which employer sum the
    // recomputation gives.
    EXPECT_EQ(w.text(TAutoField::TagSumaRL), QdVarToStr(double(obez->GetSumaRL()), 4));
    EXPECT_EQ(w.text(TAutoField::TagBrDni), QStringLiteral("7"));
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(ObezEditTest, TheModeHandlerRecomputesAndRebuilds)
{
    // Starts as true so that the last check fails if the script never runs.
    bool forcedDuringRun = true;
    FakeObezEditDialogFactory factory([&forcedDuringRun](FakeEditWindow &w) {
        w.chooseManual(false);
        w.chooseUseLastMonth(true);
        w.recalculate();
        // Read while the window is still open, to show that the request is cleared by the handler
        // and not by the end of Edit().
        forcedDuringRun = w.obez->GetForceRecalc();
        return false;
    });
    const auto obez = storedBenefit(true);
    obez->Edit();
    EXPECT_EQ(factory.window.generated, 4) << "built once, rebuilt by each change";
    EXPECT_FALSE(obez->GetNotAutoGen()) << "the handler takes the window's mode";
    EXPECT_FALSE(obez->GetUseLastMonth()) << "no last month's record to continue";
    EXPECT_FALSE(forcedDuringRun) << "the recalculation request is cleared after the recomputation";
}

TEST_F(ObezEditTest, OkStoresTheWindowsValues)
{
    // type() skips the exit checks, so "abc" gets as far as OK. There it gives 0 days, while the
    // empty employer sum leaves the stored 3.5.
    FakeObezEditDialogFactory factory([](FakeEditWindow &w) {
        w.type(TAutoField::TagBrDni, QStringLiteral("6"));
        w.type(TAutoField::TagBrDniRL, QStringLiteral("abc"));
        w.type(TAutoField::TagSuma, QStringLiteral("15.75"));
        w.type(TAutoField::TagSumaRL, QString());
        w.useLastMonth = true;
        return true;
    });
    const auto obez = storedBenefit(false);
    EXPECT_EQ(obez->Edit(), 1);
    EXPECT_EQ(obez->GetBrDni(), 6);
    EXPECT_EQ(obez->GetBrDniRL(), 0) << "no whole number";
    EXPECT_EQ(double(obez->GetSuma()), 15.75);
    EXPECT_EQ(double(obez->GetSumaRL()), 3.5) << "an empty box leaves the value";
    EXPECT_TRUE(obez->GetUseLastMonth());
    EXPECT_TRUE(obez->GetNotAutoGen()) << "the window's forced manual mode";
}

TEST_F(ObezEditTest, CancelStoresNothingTyped)
{
    FakeObezEditDialogFactory factory([](FakeEditWindow &w) {
        w.type(TAutoField::TagBrDni, QStringLiteral("6"));
        w.type(TAutoField::TagSuma, QStringLiteral("15.75"));
        // Set as a plain field, without the handler that chooseUseLastMonth() would run, so the
        // record must not notice it.
        w.useLastMonth = true;
        return false;
    });
    const auto obez = storedBenefit(false);
    EXPECT_EQ(obez->Edit(), 2);
    EXPECT_EQ(obez->GetBrDni(), 4);
    EXPECT_EQ(double(obez->GetSuma()), 12.5);
    EXPECT_FALSE(obez->GetUseLastMonth());
    EXPECT_FALSE(obez->GetNotAutoGen());
}

} // namespace
