// The row of buttons under the text pages of the information bar, as the forms
// libraries add them through the window's host.

#include <QPushButton>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "MainFormFixture.h"
#include "MonthLock.h"
#include "TInfoTextPage.h"
#include "TMainWindowHost.h"

namespace {

// Adds one reading helper to the window fixture, so that a row of buttons can be compared with a
// plain list of names.
class InfoTextPageButtonsTest : public MainFormFixture
{
protected:
    QStringList names(const TInfoTextPage &page) const
    {
        // The object names come back in the order Buttons() gives, so comparing the list checks
        // the order as well as the contents.
        QStringList result;
        for (const QPushButton *button : page.Buttons())
            result << button->objectName();
        return result;
    }
};

} // namespace

TEST_F(InfoTextPageButtonsTest, ButtonsAddedOutOfOrderStandInTheOrderOfTheirPlaces)
{
    openSheet(6);
    TMainWindowHost host(*form);
    TInfoTextPage &general = *form->GeneralInfoPage();
    EXPECT_TRUE(general.Buttons().isEmpty()) << "empty until buttons are added";

    struct Added {
        const char *name;
        const char *caption;
        int place;
    };
    // The places run 6, 3, 1, 5, 4, 2, so neither the order of adding nor its reverse would pass
    // for the sorted row.
    const Added added[] = {
        {"btn_BolnDelete", "Изтриване", 6},
        {"btn_Fish", "Фиш", 3},
        {"btn_DobrOsig", "Доброволно\r\nосигуряване", 1},
        {"btn_BolnEdit", "Редактиране", 5},
        {"btn_BolnNew", "Нов\r\nболничен лист", 4},
        {"btn_Staj", "Трудов стаж", 2},
    };
    for (const Added &button : added) {
        // The first argument picks the page: "Default" fills the row of GeneralInfoPage, "Uved"
        // that of UvedInfoPage.
        QAbstractButton *made = host.AddPageButton(QStringLiteral("Default"), QString::fromUtf8(button.name),
                                                   QString::fromUtf8(button.caption), button.place);
        ASSERT_NE(made, nullptr);
        // Line ends in a caption are turned into plain ones: "Нов\r\nболничен лист" is read back
        // as "Нов\nболничен лист".
        EXPECT_EQ(made->text(), QString::fromUtf8(button.caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    EXPECT_EQ(names(general), (QStringList{"btn_DobrOsig", "btn_Staj", "btn_Fish", "btn_BolnNew", "btn_BolnEdit",
                                           "btn_BolnDelete"}));
    // On screen too: each stands left of the next.
    QApplication::processEvents();
    // Events are processed first, because the layout has to give the buttons their positions
    // before x is compared.
    const QList<QPushButton *> row = general.Buttons();
    for (int i = 1; i < row.size(); ++i)
        EXPECT_LT(row[i - 1]->geometry().x(), row[i]->geometry().x()) << i;

    // The notification page keeps a row of its own.
    host.AddPageButton(QStringLiteral("Uved"), QStringLiteral("btn_Prenazn"), QStringLiteral("Преназначаване"), 3);
    // Place 1 is added after place 3 and must still come first, as on the other page.
    host.AddPageButton(QStringLiteral("Uved"), QStringLiteral("btn_Uved"), QStringLiteral("Преглед \r\nуведомление"), 1);
    EXPECT_EQ(names(*form->UvedInfoPage()), (QStringList{"btn_Uved", "btn_Prenazn"}));
    // Six as before: the two buttons of the other page have not joined this row.
    EXPECT_EQ(general.Buttons().size(), 6);

    // A page key the host does not accept is a programming error and raises EAssertionFailed
    // instead of being ignored.
    EXPECT_THROW(host.AddPageButton(QStringLiteral("Obez"), QStringLiteral("x"), QStringLiteral("x"), 1),
                 EAssertionFailed);
}

TEST_F(InfoTextPageButtonsTest, ALockSensitivePageButtonIsDisabledAndRefusedInALockedMonth)
{
    openSheet(6);
    TMainWindowHost host(*form);
    int clicks = 0;
    QAbstractButton *sensitive =
        host.AddPageButton(QStringLiteral("Default"), QStringLiteral("btn_A"), QStringLiteral("A"), 1);
    QAbstractButton *plain = host.AddPageButton(QStringLiteral("Default"), QStringLiteral("btn_B"), QStringLiteral("B"), 2);
    // The second argument marks the button as lock sensitive. The two handlers add 1 and 10, so
    // the total tells which of them ran: 11 means once each.
    host.RegisterPaneButton(sensitive, true, [&clicks] { ++clicks; });
    host.RegisterPaneButton(plain, false, [&clicks] { clicks += 10; });
    sensitive->click();
    plain->click();
    EXPECT_EQ(clicks, 11);

    // The lock is stored first and then applied to the window; the sink is cleared so that the
    // text checked at the end comes from the refused click alone.
    SetMonthLock(true, QDate(Year, 6, 1));
    form->ApplyMonthLock();
    sink.clear();
    EXPECT_FALSE(sensitive->isEnabled());
    EXPECT_TRUE(plain->isEnabled());
    // Run by other means, the command checks the lock first.
    sensitive->setEnabled(true);
    // A total of 12 here would mean that the handler ran in spite of the lock.
    sensitive->click();
    EXPECT_EQ(clicks, 11);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Този месец е заключен и промените са забранени!\n\r\n\r"
                                                       "Ако желаете да правите промени натиснете бутона със "
                                                       "заключения катинар.")});
}
