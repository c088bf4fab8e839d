// The categories' editor: its list, the flag boxes, the labour category, the name
// check when switching, on "Запис" and on closing, and its caption.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

#include "PayrollMonthsFixture.h"
#include "TCatEditForm.h"
#include "TypeText.h"

namespace {

// The trailing space belongs to the caption even when no state follows; the states in square
// brackets are appended straight to it.
const QString s_caption = QStringLiteral("Категории служители ");
const QString s_noName = QStringLiteral("Въведете име на категорията");

class CatEditFormTest : public PayrollMonthsFixture
{
protected:
    void TearDown() override
    {
        // The form goes first, while what the base fixture set up is still there.
        form.reset();
        PayrollMonthsFixture::TearDown();
    }

    void open()
    {
        form = std::make_unique<TCatEditForm>();
        form->show();
        // Messages from the opening are dropped, so the sink holds what the test itself causes.
        sink.clear();
    }

    QVariant stored(int id, const char *column) const
    {
        // A column name cannot be bound, so it is put into the statement, while the id is bound to
        // the question mark. The value comes from the database, so changes still pending in the
        // form do not show.
        return scalar(QStringLiteral("select %1 from dolmCat where ID = ?").arg(QLatin1String(column)), {id});
    }
    int categories() const { return scalar(QStringLiteral("select count(*) from dolmCat")).toInt(); }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < form->lst_Cat->count(); ++i)
            names << form->lst_Cat->item(i)->text();
        return names;
    }

    std::unique_ptr<TCatEditForm> form;
};

TEST_F(CatEditFormTest, OpensOnTheFirstCategoryAndNeverListsTheOwners)
{
    open();
    const QStringList names = listed();
    // The table holds 13 rows; the one missing from the list is the owners' category.
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names.first(), QStringLiteral("Служител"));
    EXPECT_EQ(names.last(), QStringLiteral("Учител"));
    EXPECT_FALSE(names.contains(QStringLiteral("Собственик")));
    EXPECT_EQ(form->lst_Cat->currentRow(), 0);
    EXPECT_EQ(form->windowTitle(), s_caption);
    EXPECT_EQ(form->edt_ImeCat->text(), QStringLiteral("Служител"));
    EXPECT_EQ(form->cb_CatTrud->currentText(), QStringLiteral("3"));
    for (QCheckBox *box : form->FlagBoxes)
        EXPECT_FALSE(box->isChecked());

    // Another entry shows its own flags; the name is limited to the column's size.
    form->lst_Cat->setCurrentRow(1);
    EXPECT_EQ(form->edt_ImeCat->text(), QStringLiteral("Служител инвалид"));
    EXPECT_TRUE(form->FlagBoxes[0]->isChecked());
    EXPECT_EQ(form->edt_ImeCat->maxLength(), 20);
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(CatEditFormTest, TheBoxesChangeTheFlagsStoredOnSave)
{
    struct Case {
        int row;  // in the list
        int id;
        int box;  // in CatFlagBoxes order
        int flags; // stored after "Запис"
    };
    // "Управител" (2) under a management contract loses the manager bit; the teachers'
    // fund leaves it on "Управленски персонал"; "Служител инвалид" (4) unchecked.
    const Case cases[] = {{8, 10, 1, 8}, {6, 8, 3, 2 | 32}, {1, 3, 0, 0}, {0, 2, 2, 16}};
    open();
    // A click toggles one bit, boxes 0 to 3 standing for 4, 8, 16 and 32. Row 8 goes from 2 to 8,
    // row 6 from 2 to 34, row 1 from 4 to 0 and row 0 from 0 to 16. Saving inside the loop leaves
    // no change pending when the next row is selected.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        form->lst_Cat->setCurrentRow(c.row);
        form->FlagBoxes[c.box]->click();
        EXPECT_EQ(form->windowTitle(), s_caption + QStringLiteral("[редактиране]"));
        form->btn_Save->click();
        EXPECT_EQ(stored(c.id, "Flags").toInt(), c.flags);
        EXPECT_EQ(form->windowTitle(), s_caption);
        EXPECT_EQ(form->lst_Cat->currentRow(), c.row);
    }
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(CatEditFormTest, ALabourCategoryIsShownAsStoredAndChosenAsOneTwoOrThree)
{
    db().exec(QStringLiteral("update dolmCat set CatTrud = 0 where ID = ?"), {2});
    open();
    EXPECT_EQ(form->cb_CatTrud->currentText(), QStringLiteral("0"));

    // A typed value other than 1, 2 or 3 becomes 3.
    form->activateWindow();
    // Focus events need an active window, and it is leaving the combo box that turns the 7 into 3.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->cb_CatTrud->lineEdit()->setFocus();
    // Selected so that the typed 7 replaces the 0 instead of being inserted next to it.
    form->cb_CatTrud->lineEdit()->selectAll();
    TypeText(form->cb_CatTrud->lineEdit(), QStringLiteral("7"));
    form->edt_ImeCat->setFocus();
    EXPECT_EQ(form->cb_CatTrud->currentText(), QStringLiteral("3"));
    form->btn_Save->click();
    EXPECT_EQ(stored(2, "CatTrud").toInt(), 3);

    // A chosen item is stored as it is.
    emit form->cb_CatTrud->activated(2);
    form->btn_Save->click();
    // The signal emitted above is the one a user's choice gives. Index 2 is stored as 1, so the
    // value comes from the item's text and not from its position.
    EXPECT_EQ(stored(2, "CatTrud").toInt(), 1);
}

TEST_F(CatEditFormTest, ANewCategoryWithoutANameIsRefused)
{
    enum class Action { Switch, Save, Close };
    // Switching and saving leave the unnamed category current so that it can be given a name,
    // while closing goes ahead and drops it. In none of the three does a row reach the table.
    for (Action action : {Action::Switch, Action::Save, Action::Close}) {
        SCOPED_TRACE(int(action));
        open();
        const int before = categories();
        form->btn_NewClick();
        EXPECT_EQ(form->windowTitle(), s_caption + QStringLiteral("[нова]"));
        EXPECT_EQ(form->cb_CatTrud->currentText(), QStringLiteral("3"));
        // Two spaces instead of no text: a name of blanks alone counts as missing.
        TypeText(form->edt_ImeCat, QStringLiteral("  "));
        switch (action) {
        case Action::Switch:
            form->lst_Cat->setCurrentRow(3);
            break;
        case Action::Save:
            form->btn_Save->click();
            break;
        case Action::Close:
            form->btn_Close->click();
            break;
        }
        EXPECT_EQ(sink.texts(), QStringList{s_noName});
        EXPECT_EQ(categories(), before);
        if (action == Action::Close) {
            EXPECT_FALSE(form->isVisible());
        } else {
            // The new category stays current.
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->windowTitle(), s_caption + QStringLiteral("[нова]"));
            // The new category has no entry in the list until it is stored, so the refused switch
            // to row 3 has to go back to no selection.
            EXPECT_EQ(form->lst_Cat->currentRow(), -1);
        }
        // Without this, open() would build the next form while this one is still alive, since the
        // pointer is replaced after the new form is made.
        form.reset();
    }
}

TEST_F(CatEditFormTest, ANamedNewCategoryIsStoredWhenSwitchingOrClosing)
{
    open();
    form->btn_NewClick();
    TypeText(form->edt_ImeCat, QStringLiteral("Шофьор"));
    form->FlagBoxes[0]->click();
    // Leaving the new category stores it: the list grows from 12 entries to 13 with the new one
    // last, and the row asked for still ends up selected.
    form->lst_Cat->setCurrentRow(2);
    EXPECT_EQ(listed().size(), 13);
    EXPECT_EQ(listed().last(), QStringLiteral("Шофьор"));
    EXPECT_EQ(form->lst_Cat->currentRow(), 2);
    EXPECT_EQ(form->edt_ImeCat->text(), QStringLiteral("Работник 3 кат."));
    const int id = form->EntryIDs().last();
    EXPECT_EQ(stored(id, "ImeCat").toString(), QStringLiteral("Шофьор"));
    EXPECT_EQ(stored(id, "CatTrud").toInt(), 3);
    EXPECT_EQ(stored(id, "Flags").toInt(), 4);

    // A change pending at closing is stored.
    TypeText(form->edt_ImeCat, QStringLiteral(" А"));
    form->btn_Close->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(stored(4, "ImeCat").toString(), QStringLiteral("Работник 3 кат. А"));
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(CatEditFormTest, CancelDropsTheChange)
{
    open();
    form->lst_Cat->setCurrentRow(4);
    TypeText(form->edt_ImeCat, QStringLiteral("X"));
    form->FlagBoxes[3]->click();
    form->btn_Cancel->click();
    EXPECT_EQ(form->edt_ImeCat->text(), QStringLiteral("Работник 1 кат."));
    EXPECT_FALSE(form->FlagBoxes[3]->isChecked());
    EXPECT_EQ(form->windowTitle(), s_caption);

    // A new category dropped: a listed one is current again, never the owners'.
    form->btn_NewClick();
    form->btn_Cancel->click();
    // Fatal, because currentItem() is null when no row is current and the next line reads through
    // it.
    ASSERT_GE(form->lst_Cat->currentRow(), 0);
    EXPECT_EQ(form->edt_ImeCat->text(), form->lst_Cat->currentItem()->text());
    EXPECT_TRUE(form->edt_ImeCat->isEnabled());
    EXPECT_EQ(stored(6, "ImeCat").toString(), QStringLiteral("Работник 1 кат."));
    EXPECT_EQ(categories(), 13);
}

} // namespace
