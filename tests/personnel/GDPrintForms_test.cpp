// The civil-contract printing dialogs: the year chooser, the period chooser with its
// departments, and the contract list's "Печат" menu.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "../reports/BrowserRecorder.h"
#include "ContractsFixture.h"
#include "Cp1251.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "TChoosePeriodGDForm.h"
#include "TEnterGDForm.h"
#include "TIzborGodinaForm.h"

namespace {

// Each test builds a ModalDriver whose lambda works the dialog, and then makes the static call
// that opens it and blocks until it closes. The driver has to exist before that call, and its
// lambda has to close the dialog, or the call would not return. What the user was told is read
// from the shared `sink`, and printed documents are caught by a BrowserRecorder. Rows needed by a
// dialog are inserted before it opens.
class GDPrintFormsTest : public ContractsFixture
{
protected:
    // Returns the row id of the new department. last_insert_rowid() reports the latest insert on
    // the connection, so another insert between these two statements would give the wrong id.
    int addOtdel(const QString &ime)
    {
        db().exec(QStringLiteral("insert into dolmOtdeli (Ime) values (?)"), {ime});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }
};

// `typed` is sent as keystrokes and `name` becomes the suffix of the test's name, so it must be
// unique and hold just letters, digits and underscores.
struct YearCase {
    const char *name;
    const char *typed;
    int result; // 0: refused, the dialog stays open
};

class IzborGodina : public GDPrintFormsTest, public testing::WithParamInterface<YearCase> {};

TEST_P(IzborGodina, AcceptsOnly1998To2050)
{
    const YearCase &c = GetParam();
    int result = -1;
    ModalDriver<TIzborGodinaForm> driver([&](TIzborGodinaForm &form) {
        EXPECT_EQ(form.GodinaEdit()->text(), QStringLiteral("2011"));
        // The field opens with 2011, so without clearing it the typed digits would be added to
        // that year.
        form.GodinaEdit()->clear();
        // Key events pass through the field's input limits, which setText() could bypass.
        // "2a0b0c9" leaves 2009, which is accepted, while "200800" is cut to 20080 and refused as
        // too large.
        QTest::keyClicks(form.GodinaEdit(), QString::fromLatin1(c.typed));
        form.ChooseButton()->click();
        // Still being visible after the click means the year was refused. The dialog must then be
        // rejected here, and the call below returns 0, the value the refused cases expect.
        if (form.isVisible()) {
            EXPECT_EQ(c.result, 0);
            EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете коректна дата")});
            form.reject();
        }
    });
    result = TIzborGodinaForm::ChooseGodina(2011);
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(result, c.result);
    if (c.result != 0)
        EXPECT_TRUE(sink.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Limits, IzborGodina,
                         testing::Values(YearCase{"first", "1998", 1998}, YearCase{"last", "2050", 2050},
                                         YearCase{"before", "1997", 0}, YearCase{"after", "2051", 0},
                                         YearCase{"empty", "", 0},
                                         // Letters are not taken, five digits at most.
                                         YearCase{"letters_dropped", "2a0b0c9", 2009},
                                         YearCase{"six_digits_cut", "200800", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// Zero cannot be mistaken for a chosen year, because the lowest accepted one is 1998.
TEST_F(GDPrintFormsTest, ClosingTheYearDialogGivesZero)
{
    ModalDriver<TIzborGodinaForm> driver([](TIzborGodinaForm &form) { form.reject(); });
    EXPECT_EQ(TIzborGodinaForm::ChooseGodina(2011), 0);
}

TEST_F(GDPrintFormsTest, PeriodChooserListsTheDepartmentsAndOffersTheLatestContractMonth)
{
    const int izp = addPerformer();
    // The contract runs from February to April 2011, so the month offered must be that of its end,
    // 4/2011, not of its start.
    addContract(1, QDate(2011, 2, 1), QDate(2011, 4, 30), izp);
    addOtdel(QStringLiteral("Цех"));
    const int office = addOtdel(QStringLiteral("Офис"));
    // The starting values differ from the expected ones, so the checks at the end prove that all
    // three were written back.
    int godina = 2010, mesec = 5, otdel = -1;
    ModalDriver<TChoosePeriodGDForm> driver([&](TChoosePeriodGDForm &form) {
        QStringList items;
        for (int i = 0; i < form.OtdelBox()->count(); ++i)
            items << form.OtdelBox()->itemText(i);
        // Офис was inserted after Цех but is listed first, so the order is by name. The blank
        // entry in front stands for no department and gives 0.
        EXPECT_EQ(items, (QStringList{QString(), QStringLiteral("Офис"), QStringLiteral("Цех")}));
        EXPECT_EQ(form.OtdelBox()->currentIndex(), 0);
        EXPECT_EQ(form.Otdel(), 0);
        // The contract months, not the payroll rows, give the hint.
        EXPECT_EQ(form.LastMonthLabel()->text(), QStringLiteral("4/2011"));
        // Clicking the hint takes its month over: the dialog opened with 5/2010 and must return
        // 4/2011.
        QTest::mouseClick(form.LastMonthLabel(), Qt::LeftButton);
        form.OtdelBox()->setCurrentIndex(1);
        form.OkButton()->click();
    });
    ASSERT_TRUE(TChoosePeriodGDForm::ChoosePeriodGD(nullptr, TPeriodSource::CivilContracts, godina, mesec, otdel));
    EXPECT_EQ(godina, 2011);
    EXPECT_EQ(mesec, 4);
    EXPECT_EQ(otdel, office);
}

TEST_F(GDPrintFormsTest, PeriodChooserRefusesMonth13AndCancelChangesNothing)
{
    // After a cancel, month 5 and department 7 must come back as they went in.
    int godina = 2011, mesec = 5, otdel = 7;
    ModalDriver<TChoosePeriodGDForm> driver([&](TChoosePeriodGDForm &form) {
        form.MonthEdit()->setText(QStringLiteral("13"));
        form.OkButton()->click();
        EXPECT_TRUE(form.isVisible());
        // The refused 13 is replaced by the month the dialog was opened with.
        EXPECT_EQ(form.MonthEdit()->text(), QStringLiteral("5"));
        form.CancelButton()->click();
    });
    EXPECT_FALSE(TChoosePeriodGDForm::ChoosePeriodGD(nullptr, TPeriodSource::CivilContracts, godina, mesec, otdel));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не сте въвели валиден месец.")});
    EXPECT_EQ(mesec, 5);
    EXPECT_EQ(otdel, 7);
}

// Each item of "Печат" opens one document of the current contract in the browser.
TEST_F(GDPrintFormsTest, PrintMenuOpensTheDocumentsOfTheCurrentContract)
{
    const int izp = addPerformer();
    addContract(3, QDate(2011, 2, 1), QDate(2011, 3, 31), izp);
    struct Item {
        const char *caption;
        const char *heading;
    };
    const Item items[] = {{"Граждански договор", "ГРАЖДАНСКИ ДОГОВОР"},
                          {"Служебна бележка", "СЛУЖЕБНА БЕЛЕЖКА"},
                          {"Сметка за изплатени суми", "СМЕТКА ЗА ИЗПЛАТЕНИ СУМИ"}};
    ModalDriver<TEnterGDForm> window([&](TEnterGDForm &form) {
        const QList<QAction *> actions = form.PrintButton()->menu()->actions();
        // The loop indexes both lists with the same `i`, so the count has to be right first, and
        // the order of `items` must follow the menu.
        ASSERT_EQ(actions.size(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(items[i].caption);
            EXPECT_EQ(actions[i]->text(), QString::fromUtf8(items[i].caption));
            // A new recorder for each action makes openedFile() belong to that action alone.
            BrowserRecorder browser;
            actions[i]->trigger();
            // The document is written in the Windows-1251 encoding, so its bytes are decoded
            // before Cyrillic text is searched.
            const QString html = Cp1251::toUnicode(BrowserRecorder::bytesOf(browser.openedFile()));
            EXPECT_TRUE(html.contains(QString::fromUtf8(items[i].heading)));
            EXPECT_TRUE(html.contains(QStringLiteral("Петър Иванов Петров")));
        }
        form.CloseButton()->click();
    });
    // March 2011 lies within the contract's term of 1 February to 31 March, so the list has a
    // current row.
    TEnterGDForm::ShowGDList(QDate(2011, 3, 1));
    EXPECT_TRUE(window.ran());
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(GDPrintFormsTest, PrintMenuDoesNothingOnAnEmptyList)
{
    ModalDriver<TEnterGDForm> window([&](TEnterGDForm &form) {
        BrowserRecorder browser;
        // No contract was added, so there is no current row; each action must return without
        // opening a file, starting a program or showing a message.
        for (QAction *action : form.PrintButton()->menu()->actions())
            action->trigger();
        EXPECT_TRUE(browser.opener.opened.empty());
        EXPECT_TRUE(browser.starter.starts.empty());
        form.CloseButton()->click();
    });
    TEnterGDForm::ShowGDList(QDate(2011, 3, 1));
    EXPECT_TRUE(window.ran());
    EXPECT_TRUE(sink.messages().empty());
}

} // namespace
