// The top panel's place for the buttons the program adds: their order by place, their
// binding to the commands of the main menu (marks and counts) and the refusal of a
// button without a command.

#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "MainFormFixture.h"
#include "RecentCommands.h"
#include "TIniFile.h"
#include "TMainTopPanel.h"
#include "TMainWindowHost.h"

namespace {

// Compared whole with the sink's text in the month lock test, so the line breaks, in this \n\r
// order, and the blank ending the first piece all count.
const QString s_lockWarning = QStringLiteral("Този месец е заключен и промените са забранени!\n\r\n\rАко желаете "
                                             "да правите промени натиснете бутона със заключения катинар.");

// Each test starts with the form shown and a host on it. The tests add rows first, then the
// buttons that name them, and open the sheet last.
class TopPanelButtonsTest : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        showForm();
        // The host is built on *form, so the base set-up has to run before it.
        host = std::make_unique<TMainWindowHost>(*form);
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown, so without this reset the host would outlive
        // what the base class tears down.
        host.reset();
        MainFormFixture::TearDown();
    }

    // A row of the month options that records its runs.
    void addRow(const QString &name, unsigned marks)
    {
        // The name is captured by value because the command runs after addRow has returned. The
        // same name finds the row for a button and its count in uses().
        host->AddMenuCommand({QStringLiteral("&Опции за месеца"), name, name, 290, marks, {}, [this, name] {
                                  runs << name;
                                  return true;
                              }});
    }
    int uses(const QString &name) const
    {
        // The file is opened anew on each call, and a row with no entry reads as 0.
        return TIniFile(RecentIniFileName()).ReadInteger(QStringLiteral("Recent"), name, 0);
    }

    std::unique_ptr<TMainWindowHost> host;
    QStringList runs;
};

TEST_F(TopPanelButtonsTest, AddedButtonsStandByPlaceWhateverTheOrderOfAdding)
{
    addRow(QStringLiteral("Row"), 0);
    // The places come as 3, 1, 4, 2, so buttons merely appended in order of adding would fail the
    // check of their left edges.
    const std::vector<std::pair<int, QString>> added{
        {3, QStringLiteral("btn_Three")}, {1, QStringLiteral("btn_One")}, {4, QStringLiteral("btn_Four")},
        {2, QStringLiteral("btn_Two")}};
    for (const auto &[place, name] : added)
        host->AddTopPanelButton(name, name, place, QStringLiteral("Row"));
    openSheet(6);

    QStringList order;
    std::vector<int> lefts;
    // Listed in the expected order. btn_Delete is checked here for presence and visibility only;
    // its left edge takes no part in the comparison.
    for (const char *name : {"btn_One", "btn_Two", "btn_Three", "btn_Four", "btn_Delete"}) {
        auto *button = form->TopPanel()->findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        // Mapped to the panel because a widget's own x() is relative to its direct parent.
        lefts.push_back(button->mapTo(form->TopPanel(), QPoint(0, 0)).x());
    }
    // Left to right by place, side by side in their own row above "Освобождаване на
    // служител".
    for (std::size_t i = 1; i + 1 < lefts.size(); ++i)
        EXPECT_LT(lefts[i - 1], lefts[i]) << i;
    const auto top = [this](const char *name) {
        return form->TopPanel()->findChild<QPushButton *>(QString::fromLatin1(name))->mapTo(form->TopPanel(), QPoint(0, 0)).y();
    };
    for (const char *name : {"btn_Two", "btn_Three", "btn_Four"})
        EXPECT_EQ(top(name), top("btn_One")) << name;
    // y grows downwards, so the greater value means the delete button is lower.
    EXPECT_GT(form->TopPanel()->DeleteButton()->mapTo(form->TopPanel(), QPoint(0, 0)).y(), top("btn_One"));
}

TEST_F(TopPanelButtonsTest, AButtonRunsItsRowWithTheRowsMarksAndCountsUnderIt)
{
    addRow(QStringLiteral("CountedRow"), mkCounts);
    addRow(QStringLiteral("ClosedRow"), mkClosed);
    QPushButton *counted = host->AddTopPanelButton(QStringLiteral("btn_Counted"), QStringLiteral("Брой"), 2,
                                                   QStringLiteral("CountedRow"));
    QPushButton *closed = host->AddTopPanelButton(QStringLiteral("btn_Closed"), QStringLiteral("Затворен"), 3,
                                                  QStringLiteral("ClosedRow"));
    EXPECT_EQ(counted->text(), QStringLiteral("Брой"));
    openSheet(6);

    counted->click();
    EXPECT_EQ(runs, QStringList{QStringLiteral("CountedRow")});
    EXPECT_EQ(uses(QStringLiteral("CountedRow")), 1);
    // The marks of the row hold for its button: refused while the sheet is shown.
    closed->click();
    EXPECT_EQ(runs, QStringList{QStringLiteral("CountedRow")});
    // The sink is not cleared between the clicks, so this one text also shows that the counted row
    // ran without a message.
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("За да използвате тази функция, първо натиснете \"Край на въвеждане\".")});
    EXPECT_EQ(uses(QStringLiteral("ClosedRow")), 0);
}

TEST_F(TopPanelButtonsTest, NoButtonStandsWithoutItsCommand)
{
    // The command's name is looked up while the button is being added, so an unknown one throws
    // here and not at the first click.
    EXPECT_THROW(host->AddTopPanelButton(QStringLiteral("btn_Orphan"), QStringLiteral("Сирак"), 1,
                                         QStringLiteral("NoSuchRow")),
                 EAssertionFailed);
    EXPECT_THROW(host->AddTopPanelButton(QStringLiteral("btn_Empty"), QStringLiteral("Празен"), 1, 0, {}),
                 EAssertionFailed);
    // A refused call must leave no half-made button in the panel.
    EXPECT_EQ(form->TopPanel()->findChild<QPushButton *>(QStringLiteral("btn_Orphan")), nullptr);
    EXPECT_EQ(form->TopPanel()->findChild<QPushButton *>(QStringLiteral("btn_Empty")), nullptr);
}

TEST_F(TopPanelButtonsTest, AButtonWithItsOwnCommandFollowsTheMonthLock)
{
    int clicks = 0;
    // The command holds clicks by reference, so the button may be clicked only while this test
    // body runs.
    QPushButton *button = host->AddTopPanelButton(QStringLiteral("btn_Own"), QStringLiteral("Свой"), 1,
                                                  mkLocked | mkDisabledWhenLocked, [&clicks] {
                                                      ++clicks;
                                                      return true;
                                                  });
    openSheet(6);
    button->click();
    EXPECT_EQ(clicks, 1);

    form->TopPanel()->LockButton()->click();
    // Cleared after locking, so the list compared below holds only what the run in the locked
    // month gives.
    sink.clear();
    EXPECT_FALSE(button->isEnabled());
    // Run by other means in a locked month, the command checks the lock.
    emit button->clicked(false);
    // click() does nothing on a disabled button, which is why the signal is emitted directly. The
    // count stays at 1, from the open month.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sink.texts(), QStringList{s_lockWarning});
    form->TopPanel()->UnlockButton()->click();
    EXPECT_TRUE(button->isEnabled());
}

} // namespace
