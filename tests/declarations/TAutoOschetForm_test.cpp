// The accounting setup window offscreen: the payment kinds and their schemes, the
// editable columns, the choice panel over a real Firebird database, moving on, the
// stored schemes, the link's settings and its login.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "FirmFolderFixture.h"
#include "KontRowBuilder.h"
#include "ModalDriver.h"
#include "MvkTestDatabase.h"
#include "RecordingMessageSink.h"
#include "ScopedProgramFolder.h"
#include "TAutoOschetForm.h"
#include "TIniFile.h"
#include "TKontSchemeStore.h"
#include "TMvkLoginForm.h"
#include "TParagraph.h"

namespace {

// Drives the accounting setup window by keys, clicks and cell changes, then checks what it shows,
// stores and writes. A fixture gives each test a firm database, a private dolm.ini, a message sink
// and a program folder; setLink prepares the ini keys, open or openConnected makes the window, and
// the static helpers type into it and read it back. The login is modal, so its driver must be
// armed before the cell change that brings it up, and an answer must be queued before the step
// that asks the question. The password below enters through the login and is later searched for in
// the files left behind.
const QString s_password = QStringLiteral("Tajna-Parola-17");

// The settings file lives in a temporary folder of its own, so a test starts without stored keys
// and leaves none to the next.
class AutoOschetFormTest : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests may use
        // the ini path, kinds[0] and kinds[1] without checking them.
        ASSERT_TRUE(m_ini.isValid());
        kinds = MvkPaymentKinds();
        ASSERT_GE(kinds.size(), 2);
    }

    QString iniFile() const { return m_ini.filePath(QStringLiteral("dolm.ini")); }

    // Writes the two keys that choose the link. Call it before the window is made, since the tests
    // expect a new window to start from them.
    void setLink(const QString &exportType, const QString &path)
    {
        TIniFile ini(iniFile());
        ini.WriteString(QStringLiteral("Mirvek"), QStringLiteral("ExportType"), exportType);
        ini.WriteString(QStringLiteral("Mirvek"), QStringLiteral("MvkDanni"), path);
    }

    std::unique_ptr<TAutoOschetForm> open()
    {
        auto form = std::make_unique<TAutoOschetForm>(db(), iniFile());
        form->show();
        // QApplication::focusWidget() returns a widget only from the active window, and the key
        // helpers depend on it.
        QApplication::setActiveWindow(form.get());
        return form;
    }

    // Arms a driver that fills in and accepts the next login. The caller must keep it alive until
    // the login has run; the password is captured by value because the lambda runs after this
    // function has returned. A second call replaces the driver, so a repeated login gets its own
    // ran() flag.
    static void loginWith(std::unique_ptr<ModalDriver<TMvkLoginForm>> &driver, const QString &password)
    {
        driver = std::make_unique<ModalDriver<TMvkLoginForm>>([password](TMvkLoginForm &login) {
            login.UserEdit()->setText(QStringLiteral("SYSDBA"));
            login.PasswordEdit()->setText(password);
            login.accept();
        });
    }

    // The window with the direct link to the database, connected by the first cell's
    // list after the login, the focus in the grid.
    std::unique_ptr<TAutoOschetForm> openConnected(const QString &path, const QString &exportType = QStringLiteral("mirvek"))
    {
        setLink(exportType, path);
        auto form = open();
        std::unique_ptr<ModalDriver<TMvkLoginForm>> login;
        // Armed before the cell changes: the login opens and closes inside setCurrentCell.
        loginWith(login, s_password);
        form->Grid()->setFocus();
        form->Grid()->setCurrentCell(0, 0);
        EXPECT_TRUE(login->ran());
        EXPECT_TRUE(form->Connected());
        // The offscreen platform activates no window by itself once the login is closed.
        QApplication::setActiveWindow(form.get());
        form->Grid()->setFocus();
        return form;
    }

    // Types as the keyboard does, into the widget that has the focus: in the grid the
    // first key opens the cell's editor.
    static QWidget *focused(TAutoOschetForm &form)
    {
        QWidget *widget = QApplication::focusWidget();
        EXPECT_TRUE(widget && form.isAncestorOf(widget)) << "the focus left the window";
        // If the focus was lost, the expectation above has already recorded the failure; the grid
        // is returned so that the caller sends its keys to a real widget and not to a null
        // pointer.
        return widget && form.isAncestorOf(widget) ? widget : form.Grid();
    }

    static void typeKeys(TAutoOschetForm &form, const QString &text)
    {
        // The focus is looked up again for each character, because the first key moves it: of
        // "453", the 4 goes to the grid and opens the editor, then 5 and 3 go to that editor.
        for (const QChar ch : text)
            QTest::keyClicks(focused(form), QString(ch));
    }

    static void pressKey(TAutoOschetForm &form, Qt::Key key) { QTest::keyClick(focused(form), key); }

    static QStringList choices(const TAutoOschetForm &form)
    {
        QStringList items;
        for (int i = 0; i < form.ChoiceList()->count(); ++i)
            items << form.ChoiceList()->item(i)->text();
        return items;
    }

    static QString cell(const TAutoOschetForm &form, int row, int column)
    {
        // A cell without an item reads as empty, so an empty result does not tell a missing item
        // from a blank one.
        const QTableWidgetItem *item = form.Grid()->item(row, column);
        return item ? item->text() : QString();
    }

    static bool editable(const TAutoOschetForm &form, int row, int column)
    {
        return form.Grid()->item(row, column)->flags().testFlag(Qt::ItemIsEditable);
    }

    // Column first, then row, as x and y: QPoint(4, 0) is column 4 of the first row, the reverse
    // of the order in setCurrentCell(row, column).
    static QPoint current(const TAutoOschetForm &form)
    {
        return {form.Grid()->currentColumn(), form.Grid()->currentRow()};
    }

    QList<TMvkPaymentKind> kinds;
    RecordingMessageSink sink;
    // Its path() ends with "/", so file names are appended directly.
    ScopedProgramFolder program;

private:
    QTemporaryDir m_ini;
};

TEST_F(AutoOschetFormTest, OpensWithTheExportLinkAndTheFirstKindsStoredScheme)
{
    // Stored before the window is made, since opening it already loads the first kind's scheme.
    // The nine values follow the grid's columns: 604 in column 0, 1 in column 1, 4211 in column 4
    // and $4211 in column 8.
    TKontSchemeStore(db()).Save(kinds[0].Code, {kontRow({"604", "1", "", "", "4211", "", "", "", "$4211"})});
    const auto form = open();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Настойка на автоматично осчетоводяване"));
    ASSERT_EQ(form->VidPlList()->count(), kinds.size());
    EXPECT_EQ(form->VidPlList()->currentRow(), 0);
    EXPECT_EQ(form->VidPlList()->item(0)->text(), kinds[0].Code);
    EXPECT_EQ(form->SchemeLabel()->text(), QStringLiteral("Схема на осчетоводяване /") +
                                               ParagraphTable()[kinds[0].Line].Desc + QStringLiteral("/:"));
    EXPECT_TRUE(form->ExportFileRadio()->isChecked());
    EXPECT_FALSE(form->ChooseDataButton()->isEnabled());
    QStringList headings;
    for (int column = 0; column < form->Grid()->columnCount(); ++column)
        headings << form->Grid()->horizontalHeaderItem(column)->text();
    EXPECT_EQ(headings, QStringList({"Дт", "I", "II", "III", "Кт", "I", "II", "III", "Сума"}));
    EXPECT_EQ(form->Grid()->rowCount(), 6);
    EXPECT_EQ(cell(*form, 0, 0), QStringLiteral("604"));
    EXPECT_EQ(cell(*form, 0, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(*form, 0, 8), QStringLiteral("$4211"));
    // With the export link no chart is read: only the accounts and the amount are typed.
    for (int column = 0; column < 9; ++column)
        EXPECT_EQ(editable(*form, 0, column), column == 0 || column == 4 || column == 8) << column;

    // No list without the direct link, and "Избор на данни" follows the link.
    form->Grid()->setCurrentCell(1, 0);
    EXPECT_TRUE(form->ChoicePanel()->isHidden());
    form->DirectLinkRadio()->click();
    EXPECT_TRUE(form->ChooseDataButton()->isEnabled());
    form->ExportFileRadio()->click();
    EXPECT_FALSE(form->ChooseDataButton()->isEnabled());
}

// Enter goes to the next editable cell and passes over the closed analytics, so it stops at
// columns 0, 4 and 8.
TEST_F(AutoOschetFormTest, EnterMovesOnAndAddsARowAfterTheLastAmount)
{
    const auto form = open();
    form->Grid()->setFocus();
    form->Grid()->setCurrentCell(0, 0);
    pressKey(*form, Qt::Key_Return);
    EXPECT_EQ(current(*form), QPoint(4, 0)); // no analytics without the chart
    pressKey(*form, Qt::Key_Return);
    EXPECT_EQ(current(*form), QPoint(8, 0));
    // Row 5 is the last of the six and column 8 is its amount, so there is no next cell: Enter
    // adds a seventh row and goes to its column 0.
    form->Grid()->setCurrentCell(5, 8);
    pressKey(*form, Qt::Key_Return);
    EXPECT_EQ(form->Grid()->rowCount(), 7);
    EXPECT_EQ(current(*form), QPoint(0, 6));
    // A typed value is kept when Enter moves on.
    typeKeys(*form, QStringLiteral("453"));
    pressKey(*form, Qt::Key_Return);
    EXPECT_EQ(cell(*form, 6, 0), QStringLiteral("453"));
    EXPECT_EQ(current(*form), QPoint(4, 6));
    EXPECT_TRUE(form->Modified());
    EXPECT_EQ(form->VidPlList()->item(0)->text(), kinds[0].Code + QStringLiteral(" (*)"));
}

// Rows 0 and 2 are filled and row 1 is left blank. Two records are stored and come back in rows 0
// and 1: the order is kept, the gap is not.
TEST_F(AutoOschetFormTest, TheSchemeIsStoredInGridOrderAndReadBackWhenReopened)
{
    {
        const auto form = open();
        form->Grid()->item(0, 0)->setText(QStringLiteral("604"));
        form->Grid()->item(0, 4)->setText(QStringLiteral("4211"));
        form->Grid()->item(0, 8)->setText(QStringLiteral("$4211"));
        form->Grid()->item(2, 0)->setText(QStringLiteral("4211"));
        form->Grid()->item(2, 4)->setText(QStringLiteral("453"));
        EXPECT_EQ(form->VidPlList()->item(0)->text(), kinds[0].Code + QStringLiteral(" (*)"));
        form->SaveButton()->click();
        EXPECT_FALSE(form->Modified());
        EXPECT_EQ(form->VidPlList()->item(0)->text(), kinds[0].Code);
        EXPECT_EQ(rowCount(QStringLiteral("dolmKont")), 2);
        form->CloseButton()->click();
        EXPECT_TRUE(sink.texts().isEmpty());
    }
    const auto form = open();
    EXPECT_EQ(cell(*form, 0, 0), QStringLiteral("604"));
    EXPECT_EQ(cell(*form, 0, 8), QStringLiteral("$4211"));
    EXPECT_EQ(cell(*form, 1, 0), QStringLiteral("4211"));
    EXPECT_EQ(cell(*form, 1, 4), QStringLiteral("453"));
    EXPECT_TRUE(cell(*form, 2, 0).isEmpty());
}

TEST_F(AutoOschetFormTest, ChangesAreSettledByTheQuestionBeforeAnotherKindIsShown)
{
    const auto form = open();
    const QString question = QStringLiteral("Желаете ли да запазите промените в схемата на осчетоводяване за вид плащане ") +
                             kinds[0].Code + QStringLiteral(" ?");
    // No: the changes are dropped.
    form->Grid()->item(0, 0)->setText(QStringLiteral("604"));
    sink.answer(mrNo);
    form->VidPlList()->setCurrentRow(1);
    EXPECT_EQ(sink.texts(), QStringList{question});
    EXPECT_EQ(rowCount(QStringLiteral("dolmKont")), 0);
    EXPECT_EQ(form->VidPlList()->item(0)->text(), kinds[0].Code);
    // Kind 1 has no stored scheme, so a 604 here would mean that the grid was not reloaded.
    EXPECT_TRUE(cell(*form, 0, 0).isEmpty());
    EXPECT_TRUE(form->SchemeLabel()->text().contains(ParagraphTable()[kinds[1].Line].Desc));

    // Yes: the scheme is stored under its own kind.
    form->VidPlList()->setCurrentRow(0);
    form->Grid()->item(0, 0)->setText(QStringLiteral("605"));
    sink.clear();
    sink.answer(mrYes);
    form->VidPlList()->setCurrentRow(1);
    EXPECT_EQ(sink.texts(), QStringList{question});
    // Kind 1 is already current at this point; reading by the code of kind 0 shows that the scheme
    // went to the kind that was left.
    EXPECT_EQ(db().scalar(QStringLiteral("select Dts from dolmKont where VidPl=?"), {kinds[0].Code}).toString(),
              QStringLiteral("605"));
    EXPECT_EQ(form->VidPlList()->item(0)->text(), kinds[0].Code);
}

TEST_F(AutoOschetFormTest, TheChoicePanelOffersTheChartFiltersItAndEnterTakesTheCode)
{
    QD_REQUIRE_MVK_DATABASE(mvk);
    // Other tests store "mirvek"; the direct link is recognised with a capital first letter too.
    const auto form = openConnected(mvk.Path, QStringLiteral("Mirvek"));
    EXPECT_TRUE(form->DirectLinkRadio()->isChecked());
    EXPECT_EQ(form->DataLabel()->text(), mvk.Path);
    ASSERT_FALSE(form->ChoicePanel()->isHidden());
    // The order is by account number, not by text: 4011 comes after 604, though as text it would
    // come first.
    EXPECT_EQ(choices(*form), QStringList({"421 - Персонал", "4211 - Персонал – работници", "453 - Разчети за данъци",
                                           "604 - Разходи за заплати", "4011 - Доставчици"}));
    EXPECT_EQ(form->ChoiceList()->currentRow(), 0);

    // Typing keeps the accounts that begin with the text; Down, then Enter takes 4211.
    typeKeys(*form, QStringLiteral("42"));
    EXPECT_EQ(choices(*form), QStringList({"421 - Персонал", "4211 - Персонал – работници"}));
    EXPECT_EQ(form->ChoiceList()->currentRow(), 0);
    pressKey(*form, Qt::Key_Down);
    EXPECT_EQ(form->ChoiceList()->currentRow(), 1);
    // Enter stores the code of the selected line, replacing the typed 42 and leaving out the name
    // after the dash.
    pressKey(*form, Qt::Key_Return);
    EXPECT_EQ(cell(*form, 0, 0), QStringLiteral("4211"));
    EXPECT_EQ(form->VidPlList()->item(0)->text(), kinds[0].Code + QStringLiteral(" (*)"));

    // 4211 uses one level: analytics I is next and offers nomenclature 1.
    EXPECT_EQ(current(*form), QPoint(1, 0));
    EXPECT_EQ(choices(*form), QStringList({"1 - Иванов Щерев", "2 - Петрова"}));
    typeKeys(*form, QStringLiteral("2"));
    // The match is at index 1, so here typing moves the selection and does not shorten the list to
    // a single line.
    EXPECT_EQ(form->ChoiceList()->currentRow(), 1);
    pressKey(*form, Qt::Key_Return);
    EXPECT_EQ(cell(*form, 0, 1), QStringLiteral("2"));
    // Analytics II and III are closed for a one-level account, so Enter goes straight to the
    // credit account in column 4.
    EXPECT_EQ(current(*form), QPoint(4, 0));

    // Page Down and Page Up move by up to ten items; Enter without typing takes the
    // selected item.
    pressKey(*form, Qt::Key_PageDown);
    // Five accounts are fewer than a page, so the move stops at the last one, index 4.
    EXPECT_EQ(form->ChoiceList()->currentRow(), 4);
    pressKey(*form, Qt::Key_PageUp);
    EXPECT_EQ(form->ChoiceList()->currentRow(), 0);
    pressKey(*form, Qt::Key_Return);
    EXPECT_EQ(cell(*form, 0, 4), QStringLiteral("421"));
    EXPECT_EQ(current(*form), QPoint(5, 0));
    EXPECT_EQ(choices(*form), QStringList({"1 - Иванов Щерев", "2 - Петрова"}));
    pressKey(*form, Qt::Key_Return);
    EXPECT_EQ(cell(*form, 0, 5), QStringLiteral("1"));
    EXPECT_EQ(current(*form), QPoint(6, 0));
    EXPECT_EQ(choices(*form), QStringList({"10 - Цех", "20 - Администрация"}));
    // "X" hides the panel.
    form->ChoiceCloseButton()->click();
    EXPECT_TRUE(form->ChoicePanel()->isHidden());
    // The amount has no list.
    form->Grid()->setCurrentCell(0, 8);
    EXPECT_TRUE(form->ChoicePanel()->isHidden());
    // A double click in the list takes the item too.
    form->Grid()->setCurrentCell(1, 4);
    ASSERT_FALSE(form->ChoicePanel()->isHidden());
    emit form->ChoiceList()->itemDoubleClicked(form->ChoiceList()->item(2));
    EXPECT_EQ(cell(*form, 1, 4), QStringLiteral("421"));
    EXPECT_EQ(current(*form), QPoint(5, 1));
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(AutoOschetFormTest, TheAnalyticsFollowTheLevelsOfTheAccountInTheChart)
{
    QD_REQUIRE_MVK_DATABASE(mvk);
    const auto form = openConnected(mvk.Path);
    // The text is set on the item itself, without the editor or the list, so it is the change of
    // the cell that opens and closes the analytics.
    form->Grid()->item(0, 0)->setText(QStringLiteral("604")); // three levels
    for (int column = 1; column <= 3; ++column) {
        EXPECT_TRUE(editable(*form, 0, column)) << column;
        form->Grid()->item(0, column)->setText(QStringLiteral("1"));
    }
    form->Grid()->setCurrentCell(0, 3);
    EXPECT_EQ(choices(*form), QStringList{"100 - Обект Юг"});

    // 421 has two levels: analytics III is emptied and closed, I and II stay.
    form->Grid()->item(0, 0)->setText(QStringLiteral("421"));
    EXPECT_TRUE(editable(*form, 0, 1));
    EXPECT_TRUE(editable(*form, 0, 2));
    EXPECT_FALSE(editable(*form, 0, 3));
    EXPECT_EQ(cell(*form, 0, 2), QStringLiteral("1"));
    EXPECT_TRUE(cell(*form, 0, 3).isEmpty());
    // An account that is not in the chart closes every analytics column.
    form->Grid()->item(0, 4)->setText(QStringLiteral("453"));
    form->Grid()->item(0, 0)->setText(QStringLiteral("999"));
    for (int column : {1, 2, 3, 5, 6, 7})
        EXPECT_FALSE(editable(*form, 0, column)) << column;
    form->Grid()->setCurrentCell(0, 1);
    EXPECT_TRUE(form->ChoicePanel()->isHidden());
}

// Two windows use the same ini file: the first connects, the second fails to. What they leave
// behind, the settings and the log, is searched for the password at the end.
TEST_F(AutoOschetFormTest, TheKeysAreWrittenOnCloseAndThePasswordNowhere)
{
    QD_REQUIRE_MVK_DATABASE(mvk);
    {
        const auto form = openConnected(mvk.Path);
        // Another cell needs no second login while the window lives.
        ModalDriver<TMvkLoginForm> unexpected([](TMvkLoginForm &login) { login.reject(); });
        form->Grid()->setCurrentCell(1, 4);
        // A login that did come up would be rejected and recorded, so the test would fail here and
        // not wait for a user.
        EXPECT_FALSE(unexpected.ran());
        EXPECT_FALSE(form->ChoicePanel()->isHidden());
        form->CloseButton()->click();
    }
    const TIniFile ini(iniFile());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Mirvek"), QStringLiteral("ExportType"), QString()), QStringLiteral("mirvek"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Mirvek"), QStringLiteral("MvkDanni"), QString()), mvk.Path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Mirvek"), QStringLiteral("MvkUser"), QString()), QStringLiteral("SYSDBA"));

    // A database that cannot be opened: the client's error through the application's
    // handler, the window stays open and not connected.
    setLink(QStringLiteral("mirvek"), program.path() + QStringLiteral("missing.fdb"));
    {
        const auto form = open();
        std::unique_ptr<ModalDriver<TMvkLoginForm>> login;
        loginWith(login, s_password);
        form->Grid()->setCurrentCell(0, 0);
        EXPECT_FALSE(form->Connected());
        EXPECT_TRUE(form->ChoicePanel()->isHidden());
        EXPECT_EQ(sink.texts(RecordingMessageSink::Kind::Exception).size(), 1);
        EXPECT_TRUE(form->isVisible());
        // The next list tries again, with a new login.
        loginWith(login, s_password);
        form->Grid()->setCurrentCell(1, 0);
        // The driver was replaced above, so ran() speaks of the second attempt: a failed
        // connection does not keep the login for reuse.
        EXPECT_TRUE(login->ran());
        form->ExportFileRadio()->click();
        form->CloseButton()->click();
    }
    QFile settings(iniFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // The password is plain ASCII, so its UTF-8 bytes would also match in a file written in a
    // Cyrillic code page.
    EXPECT_FALSE(settings.readAll().contains(s_password.toUtf8()));
    EXPECT_EQ(TIniFile(iniFile()).ReadString(QStringLiteral("Mirvek"), QStringLiteral("ExportType"), QString()),
              QStringLiteral("vhodmvk"));
    QFile log(program.path() + QStringLiteral("error.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "the error was not logged";
    const QByteArray logged = log.readAll();
    // Finding the error's class first shows that the log has content, so the missing password
    // below is not just the result of an empty file.
    EXPECT_TRUE(logged.contains("EDatabaseError"));
    EXPECT_FALSE(logged.contains(s_password.toUtf8()));
}

TEST_F(AutoOschetFormTest, CancellingTheLoginOrABlankPathConnectsNothingAndShowsNoList)
{
    QD_REQUIRE_MVK_DATABASE(mvk);
    setLink(QStringLiteral("mirvek"), mvk.Path);
    {
        const auto form = open();
        ModalDriver<TMvkLoginForm> cancel([](TMvkLoginForm &login) { login.reject(); });
        form->Grid()->setCurrentCell(0, 0);
        EXPECT_TRUE(cancel.ran());
        EXPECT_FALSE(form->Connected());
        EXPECT_TRUE(form->ChoicePanel()->isHidden());
    }
    // Without a path there is nothing to log in to, so the login must not even appear.
    setLink(QStringLiteral("mirvek"), QString());
    const auto form = open();
    ModalDriver<TMvkLoginForm> unexpected([](TMvkLoginForm &login) { login.reject(); });
    form->Grid()->setCurrentCell(0, 0);
    EXPECT_FALSE(unexpected.ran());
    EXPECT_FALSE(form->Connected());
    EXPECT_TRUE(form->ChoicePanel()->isHidden());
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(AutoOschetFormTest, TheFileDialogStartsInTheDatabasesFolderAndTheChoiceIsShown)
{
    const QString chosen = program.path() + QStringLiteral("chosen.fdb");
    // Creates an empty file, which the temporary QFile closes at the end of the statement. The
    // old.gdb below is not created: only its folder matters, as the dialog's starting point.
    QFile(chosen).open(QIODevice::WriteOnly);
    setLink(QStringLiteral("mirvek"), program.path() + QStringLiteral("old.gdb"));
    // Not shown, so that the file dialog is the only dialog on the screen.
    const auto form = std::make_unique<TAutoOschetForm>(db(), iniFile());
    QString folder;
    QStringList filters;
    // Accepts any QDialog and casts it, so a dialog of another type is reported as a failure; the
    // ASSERT leaves the lambda only. The locals can be captured by reference because the dialog
    // runs inside click().
    ModalDriver<QDialog> driver([&](QDialog &shown) {
        auto *dialog = qobject_cast<QFileDialog *>(&shown);
        ASSERT_NE(dialog, nullptr);
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        dialog->selectFile(chosen);
        shown.accept();
    });
    form->ChooseDataButton()->click();
    ASSERT_TRUE(driver.ran());
    EXPECT_EQ(folder + QLatin1Char('/'), program.path());
    EXPECT_EQ(filters, QStringList({"Мирвек-ЖТ / Склад-ЖТ база данни (*.gdb *.fdb)", "Всички (*.*)"}));
    EXPECT_EQ(form->DataLabel()->text(), chosen);
    EXPECT_FALSE(form->Connected());
    form->CloseButton()->click();
    // Read while the window still exists, so it is the close button that writes the key and not
    // the destructor.
    EXPECT_EQ(TIniFile(iniFile()).ReadString(QStringLiteral("Mirvek"), QStringLiteral("MvkDanni"), QString()), chosen);
}

} // namespace
