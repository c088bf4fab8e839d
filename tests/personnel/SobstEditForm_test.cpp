/*
 * Drives the owner window with focus events, key presses and button clicks, then checks both what
 * the window shows and what ends up in the database. A test usually stores its rows first, then
 * calls open(), which builds the form for a month and shows it. Messages and questions land in the
 * fixture's sink, and an answer has to be queued there before the click or row change that asks,
 * because the question comes up inside that call. Results are read in three ways: from the
 * widgets, from the form's current row (which may hold unsaved values), and from the tables by
 * query. The child dialog is modal, so a ModalDriver is set up before the button that opens it.
 */
#include <string>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include "IMonthDataPrompts.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "QdDates.h"
#include "SobstEditFixture.h"
#include "TNewDeteDlg.h"
#include "TSobstEditForm.h"

namespace {

// sendEvent() is synchronous, so the handlers for entering or leaving the widget have run when
// this returns. The event goes straight to the widget and does not move the real focus, so the
// focusWidget() checks see only the focus the form sets.
void sendFocus(QWidget *widget, QEvent::Type type)
{
    // With the Tab reason QLineEdit also selects its text on entering, as it does for a user
    // moving by keyboard.
    QFocusEvent event(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

// The user enters the edit, types the text in place of what it holds and leaves it.
void typeInto(QLineEdit *edit, const QString &text)
{
    // Entering comes before the selection because it can change the text: the default name is
    // cleared and a region name turns into its number.
    sendFocus(edit, QEvent::FocusIn);
    edit->selectAll();
    // Deleting by key counts as user editing and emits textEdited, which setText() would not do.
    // With an empty text to type this step alone leaves the edit blank, which is how a test clears
    // a field.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &del);
    for (const QChar c : text) {
        // QLineEdit inserts the text of the event, so the key code can stay 0. One event per
        // character lets a key filter drop a single character and keep its neighbours.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
    // Leaving the edit is part of typing: the tests read the form's row straight afterwards and
    // expect the new value there.
    sendFocus(edit, QEvent::FocusOut);
}

// The child dialog filled with a first child whose birth leave lay in 2010, then "Запис".
void enterFirstChild(TNewDeteDlg &dlg)
{
    dlg.SetOtpuskaOt(QDate(2010, 1, 4));
    dlg.SetOtpuskaDo(QDate(2010, 5, 18));
    dlg.SetNomer(QStringLiteral("1"));
    dlg.btn_OKClick();
}

// The month-data prompts of the program, scripted: the past months' window answers
// as told and records what it was opened on.
class PastMonthsPrompts : public IMonthDataPrompts
{
public:
    PastMonthsPrompts() : m_scope(this) {}
    // Refuses and records nothing; the tests here look only at the past months' window.
    bool EditMonthData(QDate, QDate) override { return false; }
    bool EditPastMonths(QDate Month, const QString &Egn) override
    {
        month = Month;
        egn = Egn;
        return ok;
    }

    bool ok = true;
    QDate month;
    QString egn;

private:
    // Declared last, so it is built after the answer and the recorded values and destroyed before
    // them: nothing can reach this object through the scope while those members are not alive.
    ScopedMonthDataPrompts m_scope;
};

class SobstEditFormTest : public SobstEditFixture
{
protected:
    // The form works on rows of the open folder, so it is destroyed before the base class closes
    // the data module.
    void TearDown() override
    {
        m_form.reset();
        SobstEditFixture::TearDown();
    }

    // Year, month and lock are set before show(), so the window opens already knowing its month.
    // The defaults match the month storeOwner() writes to. A second call replaces the earlier
    // form, and references to that one dangle.
    TSobstEditForm &open(int year = 2011, int month = 3, bool locked = false)
    {
        m_form = std::make_unique<TSobstEditForm>();
        m_form->SetGodina(qint16(year));
        m_form->SetMesec(qint16(month));
        m_form->SetMonthLocked(locked);
        m_form->show();
        return *m_form;
    }

    // The row the widgets edit, including values not saved yet; column() with an ID is used where
    // the stored value matters. The reference is good only as long as the form.
    DataSet &row() { return m_form->Sobst().Rows(); }
    QString text(const char *field) { return row().fieldByName(QString::fromLatin1(field)).asString(); }

    std::unique_ptr<TSobstEditForm> m_form;
};

// With nothing to list, the window starts in the insert state, so saving is possible and deleting
// is not. The default name is still in place, yet the message is about the family name, because
// the address check runs before the check of the name. The refused row stays in Insert, so the
// user can go on typing.
TEST_F(SobstEditFormTest, AMonthWithoutOwnersOpensOnANewRowThatTheAddressCheckRefuses)
{
    TSobstEditForm &form = open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Собственици през 3.2011 [нов собственик]"));
    EXPECT_EQ(form.ed_Ime->text(), QStringLiteral("Собственик"));
    EXPECT_EQ(form.lst_Sobst->count(), 0);
    EXPECT_FALSE(form.btn_Delete->isEnabled());
    EXPECT_TRUE(form.btn_Save1->isEnabled());
    EXPECT_EQ(form.grp_CustOsnZap->checkedId(), 1) << "a new owner shows the first kind";

    form.btn_Save1->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете фамилия")});
    EXPECT_EQ(form.pc_Pages->currentIndex(), 0);
    EXPECT_EQ(form.focusWidget(), form.ed_Familia);
    EXPECT_EQ(row().state(), TDataSetState::Insert);
    EXPECT_EQ(ownerCount(), 0);
}

TEST_F(SobstEditFormTest, AnOwnerTypedInIsStoredAndListed)
{
    // An existing owner makes the window open on a stored row, so the new one has to come from the
    // button; its number 1 is also why the new owner gets 2.
    storeOwner({}, 1);
    TSobstEditForm &form = open();
    ASSERT_EQ(form.lst_Sobst->count(), 1);
    form.btn_New->click();
    EXPECT_EQ(form.lst_Sobst->currentRow(), -1);
    sendFocus(form.ed_Ime, QEvent::FocusIn);
    EXPECT_TRUE(form.ed_Ime->text().isEmpty()) << "the default name is cleared on entering";
    // Leaving the name splits it: the last word becomes the family name, the first letters of the
    // two words before it become the initials, all in capitals.
    typeInto(form.ed_Ime, QStringLiteral("мария ива петрова"));
    EXPECT_EQ(text("Familia"), QStringLiteral("ПЕТРОВА"));
    EXPECT_EQ(text("Iniciali"), QStringLiteral("МИ"));
    typeInto(form.ed_EGN, egnBornOn(QDate(1980, 2, 3), 5));
    typeInto(form.ed_PostCode, QStringLiteral("4000"));
    // The region is typed as its number; 16 is stored as the name РАЗГРАД.
    typeInto(form.ed_Oblast, QStringLiteral("16"));
    typeInto(form.ed_Adres, QStringLiteral("УЛ. ГЛАДСТОН 3"));
    typeInto(form.ed_Vuznagr, QStringLiteral("650"));
    // The button's ID in the group is the value that goes into CustOsnZap.
    form.grp_CustOsnZap->button(2)->click();
    EXPECT_EQ(row().fieldByName(QStringLiteral("CustOsnZap")).asInteger(), 2);
    form.btn_Save1->click();

    EXPECT_EQ(sink.texts(), QStringList());
    EXPECT_EQ(ownerCount(), 2);
    EXPECT_EQ(form.lst_Sobst->count(), 2);
    EXPECT_EQ(form.lst_Sobst->currentItem()->text(),
              egnBornOn(QDate(1980, 2, 3), 5) + QStringLiteral(" МАРИЯ ИВА ПЕТРОВА"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Собственици през 3.2011 "));
    EXPECT_EQ(text("Oblast"), QStringLiteral("РАЗГРАД"));
    EXPECT_EQ(text("Naseleno"), QStringLiteral("РАЗГРАД")) << "an empty town takes the region";
    EXPECT_EQ(row().fieldByName(QStringLiteral("Nomer")).asInteger(), 2);
    EXPECT_FALSE(form.btn_Save1->isEnabled());
}

TEST_F(SobstEditFormTest, SwitchingOwnersAsksThenPostsOrCancels)
{
    // The numbers 1 and 2 fix the list order, so list row 0 is the first owner and row 1 the
    // second.
    const int first = storeOwner({}, 1);
    const int second = storeOwner(cols({{"EGN", "5801011230"}}), 2);
    TSobstEditForm &form = open();
    ASSERT_EQ(form.lst_Sobst->currentRow(), 0);

    typeInto(form.ed_Adres, QStringLiteral("УЛ. НОВА 1"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Собственици през 3.2011 [редактиране]"));
    // No drops the edit and still moves on: the second owner becomes current and the first keeps
    // the old address in the table.
    sink.answer(mrNo);
    form.lst_Sobst->setCurrentRow(1);
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("Желаете ли да запазите промените по избрания собственик?")});
    EXPECT_EQ(form.Sobst().CurrentID(), second);
    EXPECT_EQ(column(first, QStringLiteral("Adres")).toString(), QStringLiteral("УЛ. ОБОРИЩЕ 5"));

    typeInto(form.ed_Adres, QStringLiteral("УЛ. НОВА 2"));
    sink.clear();
    // Yes posts the row being left before the move, so the new address has to appear under the
    // second ID, while the edit already shows the first owner's address.
    sink.answer(mrYes);
    form.lst_Sobst->setCurrentRow(0);
    EXPECT_EQ(form.Sobst().CurrentID(), first);
    EXPECT_EQ(column(second, QStringLiteral("Adres")).toString(), QStringLiteral("УЛ. НОВА 2"));
    EXPECT_EQ(form.ed_Adres->text(), QStringLiteral("УЛ. ОБОРИЩЕ 5"));
}

TEST_F(SobstEditFormTest, APageOtherThanTheFirstNeedsATenDigitNumber)
{
    TSobstEditForm &form = open();
    // The new row has no number yet, so the page change is undone: the index is back at 0 when the
    // call returns, and the focus goes to the missing field.
    form.pc_Pages->setCurrentIndex(1);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Първо задайте ЕГН")});
    EXPECT_EQ(form.pc_Pages->currentIndex(), 0);
    EXPECT_EQ(form.focusWidget(), form.ed_EGN);

    sink.clear();
    typeInto(form.ed_EGN, egnAfter1960());
    form.pc_Pages->setCurrentIndex(1);
    EXPECT_EQ(form.pc_Pages->currentIndex(), 1);
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(SobstEditFormTest, TheRegionFieldTakesItsNumberInTwoDigits)
{
    // The town is stored empty so that leaving the region field has something to fill in.
    storeOwner(cols({{"Oblast", "ВИДИН"}, {"Naseleno", ""}}));
    TSobstEditForm &form = open();
    EXPECT_EQ(form.ed_Oblast->text(), QStringLiteral("ВИДИН"));
    // Entering swaps the name for its two-digit number, leaving swaps it back, so passing through
    // without typing must keep the region.
    sendFocus(form.ed_Oblast, QEvent::FocusIn);
    EXPECT_EQ(form.ed_Oblast->text(), QStringLiteral("05"));
    sendFocus(form.ed_Oblast, QEvent::FocusOut);
    EXPECT_EQ(text("Oblast"), QStringLiteral("ВИДИН"));
    EXPECT_EQ(text("Naseleno"), QStringLiteral("ВИДИН"));

    typeInto(form.ed_Oblast, QStringLiteral("5"));
    EXPECT_EQ(text("Oblast"), QStringLiteral("ВИДИН")) << "with or without the leading zero";
    typeInto(form.ed_Oblast, QStringLiteral("29"));
    EXPECT_EQ(text("Oblast"), QString()) << "a number that is no region clears it";
    EXPECT_EQ(form.ed_Oblast->text(), QString());
}

TEST_F(SobstEditFormTest, KeyFiltersLetThroughOnlyTheirCharacters)
{
    TSobstEditForm &form = open();
    struct Case {
        QLineEdit *edit;
        QString typed;
        QString shown;
    };
    // In the family name the hyphen and the Latin letter fall out, while the point, digit and
    // space stay and the rest is put in capitals. The address keeps its case and comma but loses
    // the hyphen, so 5-7 becomes 57. The post code drops the letter and stops at four digits, the
    // EGN stops at ten digits, and the initials stop at two letters.
    for (const Case &c : {Case{form.ed_Familia, QStringLiteral("Ив-a.5 в"), QStringLiteral("ИВ.5 В")},
                          Case{form.ed_Adres, QStringLiteral("ул. Роза, 5-7"), QStringLiteral("ул. Роза, 57")},
                          Case{form.ed_PostCode, QStringLiteral("12a345"), QStringLiteral("1234")},
                          Case{form.ed_EGN, QStringLiteral("75010112345"), QStringLiteral("7501011234")},
                          Case{form.ed_Iniciali, QStringLiteral("ипс"), QStringLiteral("ИП")}}) {
        SCOPED_TRACE(c.typed.toStdString());
        typeInto(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.shown);
    }
}

TEST_F(SobstEditFormTest, TheSickLeaveFieldsFollowTheBoxesAsSet)
{
    // July 2008: six months of payroll rows of the owner (a daily base of 20.00) and
    // last month's owner row with sick pay.
    const QDate july(2008, 7, 1);
    // Runs from January to June 2008. Each row has 400 over 20 days, which gives the daily base of
    // 20.00.
    for (QDate m = july.addMonths(-6); m < july; m = m.addMonths(1)) {
        addMonth(m.year(), m.month(), 0xFFFFFu, 240);
        addRow(m, cols({{"nomer", 5}, {"EGN", egnAfter1960()}, {"Vid", 2}, {"OblDohod", 600}, {"ChistaSuma", 400},
                        {"OtrDni", 20}}));
    }
    QVariantMap last = validOwner();
    last.insert(QStringLiteral("nomer"), 6);
    last.insert(QStringLiteral("BolnDni"), 6);
    last.insert(QStringLiteral("Boln"), 100);
    last.insert(QStringLiteral("BolnRL"), 20);
    addRow(july.addMonths(-1), last);
    addMonth(2008, 7, 0xFFFFFu, 240);
    QVariantMap owner = validOwner();
    // Stored as 0 explicitly, so the box starts clear and the first evaluation does not continue
    // last month's leave.
    owner.insert(QStringLiteral("SobBoln_UseLast"), 0);
    addRow(july, owner);

    TSobstEditForm &form = open(2008, 7);
    form.pc_Pages->setCurrentIndex(1);
    // Five days at 20.00 come to 100 in both evaluations. Evaluated anew they split into 80 and
    // 20; continued from June the whole 100 goes to Boln and nothing to BolnRL.
    typeInto(form.ed_BolnDni, QStringLiteral("5"));
    EXPECT_EQ(form.ed_Boln->text(), QStringLiteral("80")) << "evaluated anew, the box clear";
    EXPECT_EQ(form.ed_BolnRL->text(), QStringLiteral("20"));
    EXPECT_FALSE(form.cb_SobBoln_UseLast->isChecked()) << "the box as the clerk left it";

    form.cb_SobBoln_UseLast->click();
    EXPECT_EQ(form.ed_Boln->text(), QStringLiteral("100")) << "continued from last month";
    EXPECT_EQ(form.ed_BolnRL->text(), QStringLiteral("0"));

    // The past months' window, then the recalculation on Yes.
    PastMonthsPrompts prompts;
    // The prompts object is created after the form was opened, so the form has to look it up at
    // the click. The Yes is for the recalculation question that follows the window.
    sink.answer(mrYes);
    form.btn_Info6->click();
    EXPECT_EQ(prompts.month, july);
    EXPECT_EQ(prompts.egn, egnAfter1960());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Желаете ли да преизчислите болничните?")});
    EXPECT_EQ(form.ed_Boln->text(), QStringLiteral("100")) << "the boxes still decide";
    form.btn_Save2->click();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select Boln from dolmVedom where vid = 1 and Godina_mesec = ?"),
                            {MonthKey(july)})
                         .toDouble(),
                     100);
}

struct CloseCase {
    const char *name;
    int answer;
    // Tells cancel from no: both leave the stored address alone, but only cancel keeps the window
    // open.
    bool stays;
    QString stored;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its output
// instead of the raw bytes of the struct.
void PrintTo(const CloseCase &c, std::ostream *os)
{
    *os << c.name;
}

// A separate class because a test suite cannot mix TEST_F and TEST_P; deriving keeps open() and
// the other helpers.
class SobstEditFormClose : public SobstEditFormTest, public testing::WithParamInterface<CloseCase>
{
};

TEST_P(SobstEditFormClose, AsksAboutAPendingChange)
{
    const CloseCase &c = GetParam();
    const int id = storeOwner();
    TSobstEditForm &form = open();
    typeInto(form.ed_Adres, QStringLiteral("УЛ. НОВА 1"));
    sink.answer(c.answer);
    form.btn_Close->click();
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("Има несъхранени промени. Желаете ли да ги съхраните преди да излезнете?")});
    EXPECT_EQ(form.isVisible(), c.stays);
    EXPECT_EQ(column(id, QStringLiteral("Adres")).toString(), c.stored);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SobstEditFormClose,
                         testing::Values(CloseCase{"cancel_keeps_the_window", mrCancel, true, "УЛ. ОБОРИЩЕ 5"},
                                         CloseCase{"yes_stores", mrYes, false, "УЛ. НОВА 1"},
                                         CloseCase{"no_drops_the_change", mrNo, false, "УЛ. ОБОРИЩЕ 5"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Answering Yes is not enough to close: when the post is refused, closing would lose the change,
// so the window stays with the row still in Edit. The question comes first in the sink, hence
// last() for the refusal.
TEST_F(SobstEditFormTest, ARefusedPostOnClosingKeepsTheWindow)
{
    storeOwner();
    TSobstEditForm &form = open();
    typeInto(form.ed_Familia, QString());
    sink.answer(mrYes);
    form.btn_Close->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(sink.texts().last(), QStringLiteral("Въведете фамилия"));
    EXPECT_EQ(row().state(), TDataSetState::Edit);
}

TEST_F(SobstEditFormTest, AChildIsAddedEditedAndDeleted)
{
    storeOwner();
    TSobstEditForm &form = open();
    {
        // The click returns only after the dialog has closed, so the driver must exist before it.
        // The inner block ends this driver before the next one is made.
        ModalDriver<TNewDeteDlg> driver(enterFirstChild);
        form.btn_NewDete->click();
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_EQ(childCount(), 1) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form.grid_Deca->model()->rowCount(), 1);
    EXPECT_EQ(form.grid_Deca->model()->index(0, 1).data().toString(), QStringLiteral("04.01.2010"));
    EXPECT_TRUE(form.btn_EditDete->isEnabled());
    {
        ModalDriver<TNewDeteDlg> driver([](TNewDeteDlg &dlg) {
            EXPECT_TRUE(dlg.EditMode());
            EXPECT_EQ(dlg.Nomer(), QStringLiteral("1"));
            dlg.SetNomer(QStringLiteral("2"));
            dlg.btn_OKClick();
        });
        form.btn_EditDete->click();
    }
    // Reads without a condition, which works because the table holds just the one child; the edit
    // must change that row and not add another.
    EXPECT_EQ(scalar(QStringLiteral("select DeteNomer from dolmDeca")).toInt(), 2);

    sink.answer(mrYes);
    form.btn_DeleteDete->click();
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_TRUE(sink.texts().first().startsWith(QStringLiteral("Внимание!!!  \n\r\n\rИзтриването")));
    // childCount() counts rows whose Rez4 is 0 or null, so this says the child no longer counts,
    // not that its row is physically gone.
    EXPECT_EQ(childCount(), 0);
    EXPECT_FALSE(form.btn_DeleteDete->isEnabled());
}

TEST_F(SobstEditFormTest, ARefusedOwnerRowTakesTheNewChildBack)
{
    // Stored directly, past the checks, so the window opens on an owner that cannot be posted. The
    // dialog itself succeeds; the refusal comes from the owner row, and the child must vanish from
    // both table and grid.
    storeOwner(cols({{"Familia", QVariant()}}));
    TSobstEditForm &form = open();
    ModalDriver<TNewDeteDlg> driver(enterFirstChild);
    form.btn_NewDete->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете фамилия")});
    EXPECT_EQ(form.focusWidget(), form.ed_Familia);
    EXPECT_EQ(childCount(), 0);
    EXPECT_EQ(form.grid_Deca->model()->rowCount(), 0);
}

TEST_F(SobstEditFormTest, ALockedMonthDeletesNothing)
{
    storeOwner();
    TSobstEditForm &form = open(2011, 3, true);
    form.btn_Delete->click();
    // No ModalDriver is set up here: the lock has to be reported before the dialog opens, or the
    // click would wait for a dialog that nobody closes.
    form.btn_NewDete->click();
    EXPECT_EQ(sink.texts(), QStringList(2, QStringLiteral("Месецът е заключен!")));
    EXPECT_EQ(ownerCount(), 1);
    EXPECT_EQ(form.lst_Sobst->count(), 1);
}

} // namespace
