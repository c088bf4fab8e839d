// The edit window "Обезщетение" on real records, offscreen.

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "KindsFixture.h"
#include "ModalDriver.h"
#include "TAutoField.h"
#include "TAutoFieldGen.h"
#include "TAutoInternalField.h"
#include "TObezEditForm.h"
#include "TObezEditFormFactory.h"
#include "TObezOptionsForm.h"
#include "TObezOptionsForms.h"

namespace {

// The labels of the generated boxes, in order.
QStringList labelsOf(const TObezEditForm &form)
{
    // Follows the order of the generator's fields, so a comparison checks which boxes exist and
    // where they stand.
    QStringList labels;
    for (const auto &field : form.Gen().Fields())
        labels << field->Label()->text();
    return labels;
}

// Leaves a box as the user does: the focus moves on for the reason.
void leave(QLineEdit *edit, Qt::FocusReason reason)
{
    // The event goes straight to the box and the real focus does not move. The reason it carries
    // decides whether the exit check runs.
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(edit, &out);
}

void pressEnter(QWidget *widget)
{
    // The box gets the key first and, if it does not accept it, its parents up to the window get
    // it. sendEvent is synchronous, so the effects can be checked on return.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// Puts its own dialog factory and options forms in place of the global ones for the length of a
// test, and gives the person a payroll in March 2011.
class ObezEditFormTest : public KindsFixture
{
protected:
    void SetUp() override
    {
        KindsFixture::SetUp();
        vedom = addPayroll(march, person);
        // Both setters return the pointer they replace, which is kept for TearDown.
        m_previous = SetObezEditDialogFactory(&m_factory);
        m_previousForms = SetObezOptionsForms(&optionsForms);
    }
    void TearDown() override
    {
        // The globals point to members of this fixture, so they have to be put back before it is
        // destroyed, or the next test would use dead objects. The base fixture was set up first
        // and goes last.
        SetObezOptionsForms(m_previousForms);
        SetObezEditDialogFactory(m_previous);
        KindsFixture::TearDown();
    }

    // Five days paid by the fund and three by the employer, at 80 percent. An evaluation in these
    // tests gives a base of 24, so a base still at 12.5 shows that the record was not
    // recalculated.
    std::unique_ptr<TObez> sickLeave(bool manual)
    {
        const int id = addRecord(march, Boln, 5, 3, {QStringLiteral("12.5"), QStringLiteral("80"), QStringLiteral("15.6")});
        // The mode is written to the row before the record is loaded, so the record and its window
        // start in it.
        db().exec(QStringLiteral("update dolmObez set NotAutoGen=? where ID=?"), {int(manual), id});
        return load(id, march);
    }
    // Runs the record's window with the action.
    int edit(TObez &obez, std::function<void(TObezEditForm &)> action)
    {
        // The driver must be in place before Edit, which does not return until the window closes;
        // the action runs inside that call.
        ModalDriver<TObezEditForm> driver([&action](TObezEditForm &form) {
            QApplication::setActiveWindow(&form);
            action(form);
        });
        const int result = obez.Edit();
        EXPECT_TRUE(driver.ran());
        return result;
    }

    const QDate march = month(2011, 3);
    int vedom = 0;
    TObezOptionsForms optionsForms;

private:
    TObezEditFormFactory m_factory;
    IObezEditDialogFactory *m_previous = nullptr;
    TObezOptionsForms *m_previousForms = nullptr;
};

// A deduction is entered by hand, so manual is selected and automatic is disabled. OK copies the
// typed sum to the record, and Edit returns 1.
TEST_F(ObezEditFormTest, ADeductionShowsOneSumAndForcesManual)
{
    const int kind = addDeduction(QStringLiteral("Членски внос"));
    TObez obez(db(), figures);
    obez.InitNew(vedom, person, kind, march);
    obez.SetSuma(20);
    const int result = edit(obez, [](TObezEditForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Членски внос"));
        EXPECT_EQ(labelsOf(form), QStringList{QStringLiteral("Сума:")});
        EXPECT_EQ(form.Gen().EditOf(TAutoField::TagSuma)->text(), QStringLiteral("20"));
        EXPECT_TRUE(form.rb2->isChecked());
        EXPECT_FALSE(form.rb1->isEnabled());
        EXPECT_FALSE(form.cb_UseLastMonth->isVisibleTo(&form));
        EXPECT_FALSE(form.btn_Spravka->isVisibleTo(&form));
        form.Gen().EditOf(TAutoField::TagSuma)->setText(QStringLiteral("35.5"));
        form.BitBtn1->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_DOUBLE_EQ(double(obez.GetSuma()), 35.5);
}

// An automatic record shows its results but not the base, percentage and average behind them;
// those appear in manual mode.
TEST_F(ObezEditFormTest, AComputedSickLeaveShowsItsDaysSumsAndTheMonthsButton)
{
    const auto obez = sickLeave(false);
    edit(*obez, [](TObezEditForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Болнични-неработотоспособност"));
        EXPECT_EQ(labelsOf(form), (QStringList{QStringLiteral("Брой дни(ФРЦ):"), QStringLiteral("Брой дни(р-л):"),
                                               QStringLiteral("Сума за с-ка на СО:"),
                                               QStringLiteral("Сума за с-ка на работ.:")}));
        EXPECT_TRUE(form.rb1->isChecked());
        EXPECT_TRUE(form.rb1->isEnabled());
        EXPECT_TRUE(form.cb_UseLastMonth->isVisibleTo(&form));
        EXPECT_TRUE(form.btn_Spravka->isVisibleTo(&form));
        EXPECT_EQ(form.btn_Spravka->text(), QStringLiteral("Месеци"));
        form.reject();
    });
}

TEST_F(ObezEditFormTest, SwitchingToManualRebuildsTheFieldsWithTheArguments)
{
    const auto obez = sickLeave(false);
    const int result = edit(*obez, [](TObezEditForm &form) {
        form.rb2->click();
        // Objects released with deleteLater wait for the event loop. Flushing the deferred
        // deletions here lets the count below see the new boxes alone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(labelsOf(form), (QStringList{QStringLiteral("Брой дни(ФРЦ):"), QStringLiteral("Брой дни(р-л):"),
                                               QStringLiteral("База:"), QStringLiteral("Процент:"),
                                               QStringLiteral("Средноднев.брут.ос.дох.:"),
                                               QStringLiteral("Сума за с-ка на СО:"),
                                               QStringLiteral("Сума за с-ка на работ.:")}));
        EXPECT_EQ(form.pan_Edit->findChildren<QLineEdit *>().size(), 7) << "the old boxes are gone";
        // A box is found by its argument number, and 1 is the base of this kind.
        form.Gen().EditOf(1)->setText(QStringLiteral("10"));
        form.BitBtn1->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(obez->GetNotAutoGen());
    EXPECT_EQ(obez->GetArg(1), QVariant(10.0));
}

// The past months give 30 per day, 80 percent of that is 24, and 24 * 5 fund days = 120. The
// stored base would give 12.5 * 5 = 62.5, so the button has to replace a base that is already set.
TEST_F(ObezEditFormTest, RecalculateEvaluatesTheSetBaseAgain)
{
    addPastMonths(march, 6, 600, 600);
    const auto obez = sickLeave(false);
    edit(*obez, [](TObezEditForm &form) {
        form.btn_Recalc->click();
        EXPECT_EQ(form.Gen().EditOf(TAutoField::TagSuma)->text(), QStringLiteral("120"));
        form.BitBtn1->click();
    });
    EXPECT_EQ(obez->GetArg(1), QVariant(24.0));
}

// An options window that closes at once with the answer and counts its runs.
class ScriptedOptionsForm : public TObezOptionsForm
{
public:
    // Keeps a reference to the caller's list, which has to outlive the window.
    ScriptedOptionsForm(QWidget *parent, bool ok, QStringList &seen) : TObezOptionsForm(parent), m_ok(ok), m_seen(seen) {}
    // Starts no event loop, so the click on the options button returns at once. The month, the
    // person and the record are read here, so the edit window must have handed them over before
    // exec.
    int exec() override
    {
        m_seen << GodinaMesec().toString(Qt::ISODate) + QLatin1Char(' ') + EGN() + (Obez() ? " record" : " none");
        return m_ok ? Accepted : Rejected;
    }

private:
    bool m_ok;
    QStringList &m_seen;
};

struct OptionsCase
{
    const char *name;
    bool manual;
    bool ok;
    bool recalculated;
};

class ObezEditFormOptions : public ObezEditFormTest, public testing::WithParamInterface<OptionsCase> {};

// OK in the options recalculates an automatic record, and its base goes from 12.5 to 24. A manual
// record keeps its base after the same OK, and so does an automatic one after a cancel.
TEST_P(ObezEditFormOptions, OkRecalculatesOnlyInAutomaticMode)
{
    const OptionsCase &c = GetParam();
    addPastMonths(march, 6, 600, 600);
    QStringList seen;
    // The edit window finds this creator by the options class of the kind. The lambda holds
    // references, which is fine because seen and c live until edit has returned.
    optionsForms.Register(TObezOptionsWindow::PastMonths, [&seen, &c](QWidget *parent) {
        return std::make_unique<ScriptedOptionsForm>(parent, c.ok, seen);
    });
    const auto obez = sickLeave(c.manual);
    edit(*obez, [](TObezEditForm &form) {
        form.btn_Spravka->click();
        form.BitBtn1->click();
    });
    EXPECT_EQ(seen, QStringList{QStringLiteral("2011-03-01 ") + person + QStringLiteral(" record")});
    // Compares two booleans, so the cases without a recalculation fail if the base does become 24.
    EXPECT_EQ(obez->GetArg(1) == QVariant(24.0), c.recalculated);
}

INSTANTIATE_TEST_SUITE_P(Table, ObezEditFormOptions,
                         testing::Values(OptionsCase{"automatic_ok", false, true, true},
                                         OptionsCase{"automatic_cancel", false, false, false},
                                         OptionsCase{"manual_ok", true, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The button is hidden for such a kind, but click() still reaches its handler, which throws.
TEST_F(ObezEditFormTest, TheOptionsHandlerOfAKindWithoutOptionsIsAnAssertionFailure)
{
    const int kind = addDeduction(QStringLiteral("Членски внос"));
    TObez obez(db(), figures);
    obez.InitNew(vedom, person, kind, march);
    edit(obez, [](TObezEditForm &form) {
        try {
            form.btn_Spravka->click();
            // ADD_FAILURE does not return, unlike FAIL, so the action goes on to reject() and the
            // modal loop can end. The exception is caught right at the click because it must not
            // unwind through Qt's event loop.
            ADD_FAILURE() << "no assertion";
        } catch (const EAssertionFailed &e) {
            EXPECT_EQ(e.message(), QStringLiteral("btn_SpravkaClick: you shouldn't be able to click here"));
        }
        form.reject();
    });
}

TEST_F(ObezEditFormTest, TheExitCheckRunsWhenTheBoxIsLeftButNotWhenAMessageBoxTakesTheFocus)
{
    const auto obez = sickLeave(true);
    edit(*obez, [this](TObezEditForm &form) {
        QLineEdit *days = form.Gen().EditOf(TAutoField::TagBrDni);
        days->setText(QStringLiteral("abc"));
        // A message box takes the focus with this reason. If the check ran then, the message of
        // one refusal could set off the next.
        leave(days, Qt::ActiveWindowFocusReason);
        EXPECT_TRUE(sink.texts().isEmpty()) << "a message box or another window took the focus";
        leave(days, Qt::TabFocusReason);
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете коректен брой дни")});
        EXPECT_EQ(days->text(), QStringLiteral("5")) << "restored";
        days->setText(QStringLiteral("x7"));
        // Leaving with the mouse is checked just as leaving with Tab.
        leave(days, Qt::MouseFocusReason);
        EXPECT_EQ(sink.texts().size(), 2);
        form.reject();
    });
}

// Enter on the default button runs the exit check of the focused box first; a
// refused entry keeps the window open with the box focused.
TEST_F(ObezEditFormTest, EnterRunsTheExitCheckFirstAndAFailureKeepsTheWindowOpen)
{
    const auto obez = sickLeave(true);
    const int result = edit(*obez, [this](TObezEditForm &form) {
        QLineEdit *days = form.Gen().EditOf(TAutoField::TagBrDni);
        days->setFocus();
        // Lets pending focus and window events arrive before the focus is checked.
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), days);
        days->setText(QStringLiteral("abc"));
        pressEnter(days);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете коректен брой дни")});
        EXPECT_EQ(QApplication::focusWidget(), days);
        days->setText(QStringLiteral("9"));
        // Valid text passes the check without a message, so the sink stays at one, and the same
        // Enter goes on to the default button, which closes the window with result 1.
        pressEnter(days);
        EXPECT_EQ(sink.texts().size(), 1);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(obez->GetBrDni(), 9);
}

} // namespace
