/*
 * Drives the occupation and activity picker windows over small trees parsed from inline CSV text.
 * The tests position the forms by code, type into the search box or press keys, then read the
 * focused node back through the form's own tree. The static entry points ChooseNKPD and FindNKID
 * are checked through their return value and the in-out arguments, which must stay as they were
 * when nothing is chosen or found.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "ClassifierCsv.h"
#include "ModalDriver.h"
#include "RecordingMessageSink.h"
#include "Tform_Dlj.h"
#include "Tform_NKID.h"

namespace {

const QString Head = QStringLiteral("# source: test\ncode,title\n");

// Node numbers used by the tests: 0 is the group 110, 1 is 110-0001, 2 is the group 2121, and 3 to
// 5 are its occupations 0001, 0002 and 1001. The groups have no row of their own; they come from
// the first four digits.
TClassifierTree occupations()
{
    return ClassifierCsv::occupations(Head + QStringLiteral(
        "01100001,Офицер\n"
        "21210001,\"Актюер, \"\"главен\"\"\"\n"
        "21210002,Математик\n"
        "21211001,Статистик по математика\n"));
}

// Node numbers follow the rows: 0 is A, 1 to 3 are 01, 011 and 0111, 4 is B and 5 is 05.
TClassifierTree activities()
{
    return ClassifierCsv::activities2008(Head + QStringLiteral(
        "A,Селско стопанство\n"
        "01,Растениевъдство\n"
        "01.1,Отглеждане на едногодишни растения\n"
        "01.11,Отглеждане на зърнени култури\n"
        "B,Добивна промишленост\n"
        "05,Добив на въглища\n"));
}

// Types the text key by key (QTest's key clicks take only ASCII).
void typeText(QWidget *Widget, const QString &Text)
{
    // The key code stays unknown and the character travels in the event's text. sendEvent delivers
    // at once, so the widget has handled each character before the next is sent.
    for (QChar ch : Text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(Widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(Widget, &release);
    }
}

// A negative node number means that nothing is focused and gives an empty string.
QString focusedText(const TClassifierPickerForm &Form)
{
    const int node = Form.focusedNode();
    return node < 0 ? QString() : Form.tree().displayText(node);
}

} // namespace

TEST(ClassifierPickerTest, OccupationPositioningUsesTheFourDigitSubNumber)
{
    Tform_Dlj form(occupations());
    ASSERT_TRUE(form.position(2121, 2));
    EXPECT_EQ(focusedText(form), QStringLiteral("2121-0002: Математик"));
    ASSERT_TRUE(form.position(110, 1)); // the armed forces' unit group 0110
    EXPECT_EQ(focusedText(form), QStringLiteral("110-0001: Офицер"));
    EXPECT_FALSE(form.position(2121, 7));
}

TEST(ClassifierPickerTest, TypingTwoWordsInEitherOrderFindsANodeAndCtrlDownWalks)
{
    Tform_Dlj form(occupations());
    form.show();
    // Both words must occur in a node, in any order. Node 4 has 2121 in its code and the other
    // word in its title; node 5 matches too, which gives Ctrl+Down a place to go.
    typeText(form.searchEdit(), QStringLiteral("математ 2121"));
    EXPECT_EQ(form.searchEdit()->text(), QStringLiteral("МАТЕМАТ 2121"));
    EXPECT_EQ(focusedText(form), QStringLiteral("2121-0002: Математик"));
    QTest::keyClick(form.searchEdit(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(focusedText(form), QStringLiteral("2121-1001: Статистик по математика"));
    QTest::keyClick(form.searchEdit(), Qt::Key_Down, Qt::ControlModifier); // no further match
    EXPECT_EQ(focusedText(form), QStringLiteral("2121-1001: Статистик по математика"));
    QTest::keyClick(form.searchEdit(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(focusedText(form), QStringLiteral("2121-0002: Математик"));
}

TEST(ClassifierPickerTest, EnterOnAGroupNodeLeavesTheWindowOpen)
{
    TClassifierTree tree = occupations();
    qint32 code = 2121, sub = 2;
    QString name;
    bool groupRefused = false;
    // The driver must be in place before ChooseNKPD is called, because its function works on the
    // form which that call opens.
    ModalDriver<Tform_Dlj> driver([&](Tform_Dlj &form) {
        form.selectNode(2); // the group 2121
        QTest::keyClick(&form, Qt::Key_Return);
        // Read between the two Return presses: the form must still be visible after Return on a
        // group, while Return on node 3 ends the choice.
        groupRefused = form.isVisible();
        form.selectNode(3);
        QTest::keyClick(&form, Qt::Key_Return);
    });
    ASSERT_TRUE(Tform_Dlj::ChooseNKPD(2011, tree, code, name, sub));
    EXPECT_TRUE(groupRefused);
    EXPECT_EQ(code, 2121);
    // The sub-number went in as 2, so 1 shows that the chosen node was written back.
    EXPECT_EQ(sub, 1);
    // The returned name lacks the double quotes that the node's title has around its second word.
    EXPECT_EQ(name, QStringLiteral("Актюер, главен"));
}

TEST(ClassifierPickerTest, ChooseNKPDBefore2006OnlyWarns)
{
    RecordingMessageSink sink;
    qint32 code = 2121, sub = 2;
    QString name = QStringLiteral("x");
    // No ModalDriver is set up here: the call has to return by itself, with one message and all
    // three arguments untouched.
    EXPECT_FALSE(Tform_Dlj::ChooseNKPD(2005, occupations(), code, name, sub));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не се поддържа класификатор за години преди 2006")});
    EXPECT_EQ(code, 2121);
    EXPECT_EQ(sub, 2);
    EXPECT_EQ(name, QStringLiteral("x"));
}

TEST(ClassifierPickerTest, FindNKIDPositionsAnchored)
{
    const TClassifierTree tree = activities();
    // The tree has 0111 but no code that starts with 0112, so the search fails and does not fall
    // back to a neighbour.
    QString code = QStringLiteral("0112"), name = QStringLiteral("keep");
    EXPECT_FALSE(Tform_NKID::FindNKID(tree, code, name));
    EXPECT_EQ(code, QStringLiteral("0112"));
    EXPECT_EQ(name, QStringLiteral("keep"));

    code = QStringLiteral("011"); // a group: found itself
    ASSERT_TRUE(Tform_NKID::FindNKID(tree, code, name));
    EXPECT_EQ(code, QStringLiteral("011"));

    code = QStringLiteral("05"); // missing class of division 05 -> the first longer code
    // The tree holds 05 itself and nothing below it, so the match is the division's own node and
    // name receives its title.
    ASSERT_TRUE(Tform_NKID::FindNKID(tree, code, name));
    EXPECT_EQ(name, QStringLiteral("Добив на въглища"));

    // A single 0 is refused although 01 and 05 start with it; an empty code is refused as well and
    // stays empty.
    code = QStringLiteral("0");
    EXPECT_FALSE(Tform_NKID::FindNKID(tree, code, name));
    code.clear();
    EXPECT_FALSE(Tform_NKID::FindNKID(tree, code, name));
    EXPECT_TRUE(code.isEmpty());
}

TEST(ClassifierPickerTest, ActivityPickerCollapsesOtherBranches)
{
    Tform_NKID form(true, activities());
    form.show();
    ASSERT_TRUE(form.position(QStringLiteral("0111")));
    EXPECT_EQ(focusedText(form), QStringLiteral("0111: Отглеждане на зърнени култури"));
    // Node 5 lies under B. Moving there must close section A, the first top-level row, which held
    // the node 0111 focused before.
    form.selectNode(5);
    EXPECT_FALSE(form.treeView()->isExpanded(form.treeView()->model()->index(0, 0)));
}
