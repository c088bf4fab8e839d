/*
 * Checks the list of firm folders and the search in it, first through the dialog and then on
 * TFirmList alone. The fixture makes folders on disk, TFirmList turns them into sorted entries of
 * text and path, and the dialog shows these and copies the chosen path into its edit box. The
 * tests call ApplyFilter() themselves instead of waiting for Grep_Timer, so they do not depend on
 * timing.
 */
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "TDanniForm.h"
#include "TFirmList.h"

namespace {

QStringList listTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Sends the press straight to the widget and returns once it is handled, so no active window is
// needed. The event carries no text.
void pressKey(QWidget *widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// Firm folders whose names sort differently by code page 1251 codes than by
// Unicode ("ё" is 0xB8, "я" 0xFF) or by the locale.
class TDanniFormTest : public DataModFixture
{
protected:
    // The blanks around the first name must be trimmed, and the firm without a name must be listed
    // under its folder's name. The hidden folder has a firm name but must still stay out of the
    // list.
    void SetUp() override
    {
        DataModFixture::SetUp();
        makeFirmFolder(program + QStringLiteral("y"), QStringLiteral("  ябълка АД "));
        makeFirmFolder(program + QStringLiteral("e"), QStringLiteral("ёлха ООД"));
        makeFirmFolder(program + QStringLiteral("z"), QStringLiteral("Zeta"));
        makeFirmFolder(program + QStringLiteral("noname"), QString());
        makeFirmFolder(program + QStringLiteral(".hidden"), QStringLiteral("Скрита"));
        QDir().mkpath(program + QStringLiteral("plain")); // no database: no firm
    }
};

// The expected order, whose row numbers the tests use: 0 Zeta, 1 noname, 2 ёлха, 3 ябълка. By
// Unicode "ё" (0x451) would come after "я" (0x44F), so rows 2 and 3 would change places.
const QStringList s_sorted = {
    QStringLiteral("Zeta   (z)"), QStringLiteral("noname   (noname)"),
    QStringLiteral("ёлха ООД   (e)"), QStringLiteral("ябълка АД   (y)")};

} // namespace

TEST_F(TDanniFormTest, ListsFirmFoldersByNameSortedByCodePageCodes)
{
    TFirmList list;
    list.Fill(program);
    EXPECT_EQ(list.texts(), s_sorted);
    for (int i = 0; i < list.count(); ++i) {
        // Takes what follows the last bracket and drops the closing one: "Zeta   (z)" gives "z)"
        // and then "z".
        const QString folder = list.entry(i).text.section(QLatin1Char('('), -1).chopped(1);
        EXPECT_EQ(list.entry(i).path, program + folder);
    }

    TDanniForm form;
    form.show();
    EXPECT_EQ(listTexts(form.lb_Danni), s_sorted);
    EXPECT_TRUE(form.lb_Filtered->isHidden());

    form.lb_Danni->setCurrentRow(2);
    // Setting the current row does not emit itemClicked, so the signal is sent by hand; the path
    // is expected after it.
    emit form.lb_Danni->itemClicked(form.lb_Danni->item(2));
    EXPECT_EQ(form.Path(), program + QStringLiteral("e"));
}

TEST_F(TDanniFormTest, SearchSelectsTheMatches)
{
    TDanniForm form;
    form.show();

    // One match: the list of matches stays hidden, the firm is selected and filled in.
    form.edt_Grep->setText(QStringLiteral(" zet "));
    form.ApplyFilter();
    EXPECT_TRUE(form.lb_Filtered->isHidden());
    EXPECT_EQ(form.lb_Danni->currentRow(), 0);
    EXPECT_EQ(form.Path(), program + QStringLiteral("z"));
    EXPECT_FALSE(form.IsFlashing());

    // Two matches, compared in capitals: the list shows both, the first is chosen.
    form.edt_Grep->setText(QStringLiteral("оод"));
    form.ApplyFilter();
    // This is the Cyrillic letter, found in ёлха and ябълка but not in Zeta or noname, which have
    // the Latin one. So rows 2 and 3 match.
    form.edt_Grep->setText(QStringLiteral("а"));
    form.ApplyFilter();
    EXPECT_FALSE(form.lb_Filtered->isHidden());
    EXPECT_EQ(listTexts(form.lb_Filtered), (QStringList{s_sorted[2], s_sorted[3]}));
    EXPECT_EQ(form.Path(), program + QStringLiteral("e"));

    // Down moves within the matches and fills the path; it stops at the last one.
    pressKey(form.edt_Grep, Qt::Key_Down);
    pressKey(form.edt_Grep, Qt::Key_Down);
    // Row 1 of the matches is row 3 of the full list: the two selections must move together
    // although their row numbers differ.
    EXPECT_EQ(form.lb_Filtered->currentRow(), 1);
    EXPECT_EQ(form.lb_Danni->currentRow(), 3);
    EXPECT_EQ(form.Path(), program + QStringLiteral("y"));

    // No match: the list hides and the search box flashes.
    form.edt_Grep->setText(QStringLiteral("нищо"));
    form.ApplyFilter();
    EXPECT_TRUE(form.lb_Filtered->isHidden());
    EXPECT_TRUE(form.IsFlashing());
}

// Each text contains an empty string, so a blank search has to be handled apart or it would match
// the whole list.
TEST_F(TDanniFormTest, BlankSearchMatchesNothingAndDoesNotFlash)
{
    TDanniForm form;
    form.show();
    form.edt_Grep->setText(QStringLiteral("   "));
    form.ApplyFilter();
    EXPECT_TRUE(form.lb_Filtered->isHidden());
    EXPECT_FALSE(form.IsFlashing());
    EXPECT_TRUE(form.Path().isEmpty());

    // Without a visible match list, Down moves in the firm list without a path.
    form.lb_Danni->setCurrentRow(0);
    pressKey(form.edt_Grep, Qt::Key_Down);
    EXPECT_EQ(form.lb_Danni->currentRow(), 1);
    pressKey(form.edt_Grep, Qt::Key_Up);
    // The second Up comes when row 0 is already current and must leave the selection there.
    pressKey(form.edt_Grep, Qt::Key_Up);
    EXPECT_EQ(form.lb_Danni->currentRow(), 0);
    EXPECT_TRUE(form.Path().isEmpty());
    EXPECT_FALSE(form.Grep_Timer.isActive()) << "navigation keys do not start the search";

    // With no text in the event the box keeps its content, so it is the key press itself that
    // starts the timer.
    pressKey(form.edt_Grep, Qt::Key_A);
    EXPECT_TRUE(form.Grep_Timer.isActive());
}

TEST_F(TDanniFormTest, RefusesAnEmptyPath)
{
    TDanniForm form;
    form.show();
    form.Edit1->setText(QStringLiteral("  "));
    form.btn_Ok->click();
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, QStringLiteral("Задайте път!"));
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(sink.messages()[0].kind, RecordingMessageSink::Kind::Dialog);
    EXPECT_TRUE(form.isVisible());

    // No such folder was made, so a path that does not exist yet is accepted; the refusal above
    // concerns blank text only.
    form.Edit1->setText(program + QStringLiteral("new"));
    form.btn_Ok->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Path(), program + QStringLiteral("new"));
}

// matches holds indexes into the sorted entries, and the match list is asked for only when there
// is more than one. In code page 1251 "Б" is 0xC1 and "а" 0xE0, so Бета stays first.
TEST(TFirmList, FilterRulesWithoutAWindow)
{
    TFirmList list;
    list.SetEntries({{QStringLiteral("Бета   (b)"), QStringLiteral("/p/b")},
                     {QStringLiteral("алфа   (a)"), QStringLiteral("/p/a")}});
    EXPECT_EQ(list.texts(), (QStringList{QStringLiteral("Бета   (b)"), QStringLiteral("алфа   (a)")}))
        << "capital letters come first by their codes";

    const TFirmList::FilterResult one = list.ApplyFilter(QStringLiteral(" АЛФ "));
    EXPECT_EQ(one.matches, std::vector<int>{1});
    EXPECT_FALSE(one.showMatchList);
    EXPECT_FALSE(one.flash);

    // The search covers the whole text, brackets included, so this piece from the end of the name
    // to the folder part is found in both entries.
    const TFirmList::FilterResult both = list.ApplyFilter(QStringLiteral("а   ("));
    EXPECT_EQ(both.matches, (std::vector<int>{0, 1}));
    EXPECT_TRUE(both.showMatchList);

    EXPECT_TRUE(list.ApplyFilter(QStringLiteral("x")).flash);
    EXPECT_FALSE(list.ApplyFilter(QStringLiteral(" \t ")).flash);
    EXPECT_TRUE(list.ApplyFilter(QString()).matches.empty());
}
