// The main window's rows of the firm's lists, as the program registers them: the
// categories and the departments (with the sheet closed, the sheet's pick lists read
// again afterwards) and the revenue agency's accounts under "Служебни &корекции".

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest/QTest>

#include "DataSetModel.h"
#include "MainFormFixture.h"
#include "ModalDriver.h"
#include "PersonnelFormsCommands.h"
#include "TCatEditForm.h"
#include "TMainWindowHost.h"
#include "TOtdeliEditForm.h"
#include "TUtilSmqnaSmetkiForm.h"
#include "TypeText.h"
#include "TVedomGrid.h"
#include "VedomGridColumns.h"

namespace {

// Runs the commands for the firm's lists on the main window and checks their places, when they may
// run and what they refresh. SetUp() stores one employee without opening a window; a test calls
// showWithRows() first and openSheet() after it if it needs the sheet. The category and department
// editors are refused while the sheet is open, work with the sheet's controls disabled and must
// leave their new entry in the grid's pick lists. The accounts command has no such condition.
const QString s_closedWarning =
    QStringLiteral("За да използвате тази функция, първо натиснете \"Край на въвеждане\".");

class PersonnelListsCommandsTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        addRow(QDate(Year, 6, 1), 1, QStringLiteral("Иван Петров Иванов"), QStringLiteral("7501011232"));
    }
    void TearDown() override
    {
        // The host was built on the window, so it is released before the base class destroys that
        // window.
        host.reset();
        MainFormFixture::TearDown();
    }

    // Must run before row(), pickList() or any menu command, as they all go through form. A later
    // openSheet() finds the window already there and reuses it, so the registered commands stay.
    void showWithRows()
    {
        showForm();
        host = std::make_unique<TMainWindowHost>(*form);
        AddPersonnelFormsCommands(*host);
    }
    const TMenuCommand *row(const QString &name) const
    {
        for (const TMenuCommand &command : form->MainMenu().Commands()) {
            if (command.Name == name)
                return &command;
        }
        return nullptr;
    }
    // Finds the grid column of the dataset field and returns the choices its description holds
    // now. The grid's model has to be a DataSetModel, as the cast result is used directly.
    QStringList pickList(const char *field) const
    {
        auto *model = qobject_cast<DataSetModel *>(form->Grid()->model());
        return model->columnDescription(VedomGridColumnOf(QString::fromLatin1(field))).pickList;
    }

    std::unique_ptr<TMainWindowHost> host;
};

TEST_F(PersonnelListsCommandsTest, EachRowStandsInItsMenuAndPlace)
{
    struct Case {
        const char *name;
        const char *caption;
        const char *menu;
        const char *subMenu;
        int place;
        unsigned marks;
    };
    // An empty subMenu means the row sits directly in its menu. N85 has one, so its action is
    // looked for in "Служебни &корекции" and not in "&Сервиз".
    const Case cases[] = {
        {"AHMMenuItem9", "&Категории служители", "&Настройки", "", 405, mkClosed},
        {"N95", "Отдели", "&Настройки", "", 406, mkClosed},
        {"N85", "Автоматично въвеждане на сметките на НАП", "&Сервиз", "Служебни &корекции", 506, 0},
    };
    showWithRows();
    form->AddOwnCommands();
    form->AddBackupCommands();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const TMenuCommand *command = row(name);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->Caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(command->Place, c.place);
        EXPECT_EQ(command->Marks, c.marks);
        QAction *action = form->MainMenu().Action(name);
        ASSERT_NE(action, nullptr);
        QMenu *holder = form->MainMenu().Menu(QString::fromUtf8(*c.subMenu ? c.subMenu : c.menu));
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->actions().contains(action));
    }
    // The accounts stand between the paragraphs' correction and the device chooser.
    QStringList corrections;
    for (QAction *item : form->MainMenu().Menu(QStringLiteral("Служебни &корекции"))->actions())
        corrections << item->objectName();
    const qsizetype at = corrections.indexOf(QStringLiteral("N85"));
    // Rules out both -1 (absent) and 0 (first), since either would make the index at - 1 below
    // invalid.
    ASSERT_GT(at, 0);
    EXPECT_EQ(corrections[at - 1], QStringLiteral("N78"));
    EXPECT_EQ(corrections[at + 1], QStringLiteral("N102"));
}

TEST_F(PersonnelListsCommandsTest, TheEditorsWaitForTheSheetToCloseAndRefreshItsPickLists)
{
    showWithRows();
    openSheet(6);
    // Both rows are marked mkClosed, so with the sheet open they give the warning and open
    // nothing. The sink is emptied after each run so that the exact comparison holds for the
    // second name too.
    for (const char *name : {"AHMMenuItem9", "N95"}) {
        form->MainMenu().Run(QString::fromLatin1(name));
        EXPECT_EQ(sink.texts(), QStringList{s_closedWarning}) << name;
        sink.clear();
    }
    // The lists are read before the editors run; the checks below expect exactly these entries
    // plus the new one at the end.
    const QStringList categories = pickList("Vid");
    const QStringList departments = pickList("Otdel");
    // Ends the entry, which is the condition the warning asked for; from here on the same commands
    // open their editors.
    form->EndEntryClick();

    bool sheetDisabled = false;
    {
        ModalDriver<TCatEditForm> driver([&](TCatEditForm &editor) {
            // Taken while the editor is open, as the controls are enabled again by the time Run()
            // returns.
            sheetDisabled = form->VedomDataset().controlsDisabled();
            editor.btn_NewClick();
            TypeText(editor.edt_ImeCat, QStringLiteral("Шофьор"));
            editor.btn_Close->click();
        });
        form->MainMenu().Run(QStringLiteral("AHMMenuItem9"));
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_TRUE(sheetDisabled);
    EXPECT_FALSE(form->VedomDataset().controlsDisabled());
    EXPECT_EQ(pickList("Vid"), categories + QStringList{QStringLiteral("Шофьор")});

    // Reset, because the true left by the first editor would hide a second one that does not
    // disable the sheet.
    sheetDisabled = false;
    {
        ModalDriver<TOtdeliEditForm> driver([&](TOtdeliEditForm &editor) {
            sheetDisabled = form->VedomDataset().controlsDisabled();
            editor.btn_Insert->click();
            // Fills the field in the data module's table between the editor's Insert and Post
            // buttons, so the editor has to work on that same table for the new department to be
            // stored.
            DataMod().tblOtdeli.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Склад"));
            editor.btn_Post->click();
            editor.btn_Exit->click();
        });
        form->MainMenu().Run(QStringLiteral("N95"));
        EXPECT_TRUE(driver.ran());
    }
    EXPECT_TRUE(sheetDisabled);
    EXPECT_EQ(pickList("Otdel"), departments + QStringList{QStringLiteral("Склад")});
    // The sink was last cleared after the two refusals, so this covers the closing of the sheet
    // and both editors.
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PersonnelListsCommandsTest, TheAccountsCommandOffersPlovdiv)
{
    showWithRows();
    // Opened on purpose: N85 has no marks, so unlike the two editors it runs while the sheet is in
    // use.
    openSheet(6);
    QString town;
    ModalDriver<TUtilSmqnaSmetkiForm> driver([&](TUtilSmqnaSmetkiForm &dialog) {
        town = dialog.cb_Grad->currentText();
        dialog.btn_Cancel->click();
    });
    form->MainMenu().Run(QStringLiteral("N85"));
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(town, QStringLiteral("ПЛОВДИВ"));
    EXPECT_TRUE(sink.messages().empty());
}

} // namespace
