/*
 * Drives real Qt widgets through helpers for focus, combo box lookup, enabling, key filtering,
 * screen area and placeholder filling, and checks the state they leave behind. The key filters are
 * covered at two levels: called directly, where a cancelled key comes back as a null QChar, and
 * through TKeyFilterInstaller with synthetic key events, where a cancelled key must not reach the
 * text. The placeholder tests read the edited document back paragraph by paragraph and join the
 * parts with a bar, so one string comparison covers both the text and the paragraph breaks.
 * Widgets can only be built while a QApplication exists, so one has to be created before these
 * tests run.
 */
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "QdControls.h"
#include "TKeyFilterInstaller.h"

namespace {

// Gives UTF-8, so results compare directly with narrow literals and a failed check prints readable
// Cyrillic.
std::string str(const QString &text)
{
    return text.toStdString();
}

// The filters have to pass this character even when a control is full; otherwise a full field
// could not be shortened with the key.
const QChar Backspace = QChar(8);

// Sends a key press the way the keyboard would; true when the control took it.
bool press(QWidget *control, int key, const QString &text)
{
    // The event can live on the stack because sendEvent delivers it before returning, unlike
    // postEvent, which takes ownership and delivers later. The control's text is therefore up to
    // date as soon as press returns.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    return QApplication::sendEvent(control, &event);
}

// The paragraphs of a document with, for each character, whether it is bold ("*").
QStringList paragraphs(const QTextDocument &document, QStringList *boldMarks = nullptr)
{
    QStringList texts;
    // Even an empty document has one block, so the list has at least one entry.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        texts << block.text();
        if (boldMarks) {
            QString marks;
            // A fragment is a run of characters with one format, so its mark is repeated for its
            // whole length: five plain characters followed by four bold ones give ".....****". An
            // empty paragraph has no fragments and adds an empty string, which keeps both lists
            // the same length.
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const bool bold = fragment.charFormat().fontWeight() >= QFont::Bold;
                marks += QString(fragment.length(), bold ? QLatin1Char('*') : QLatin1Char('.'));
            }
            *boldMarks << marks;
        }
    }
    return texts;
}

} // namespace

TEST(FocusIfPossible, OnlyAVisibleEnabledControlTakesTheFocus)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *target = new QLineEdit(&window);
    auto *hidden = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(target);
    layout->addWidget(hidden);
    // The window is shown before one child is hidden, so the other two are really visible and only
    // the wanted condition differs between the controls.
    window.show();
    hidden->hide();
    // Qt gives a widget the actual focus only inside the active window; without this hasFocus
    // would stay false even after a successful call.
    QApplication::setActiveWindow(&window);
    // Parks the focus elsewhere, so that a later hasFocus on the target can only come from the
    // tested call.
    first->setFocus();

    EXPECT_FALSE(FocusIfPossible(hidden));
    target->setEnabled(false);
    EXPECT_FALSE(FocusIfPossible(target));
    EXPECT_FALSE(target->hasFocus());
    target->setEnabled(true);
    EXPECT_TRUE(FocusIfPossible(target));
    EXPECT_TRUE(target->hasFocus());
    // A null control is accepted and counts as one that cannot take the focus.
    EXPECT_FALSE(FocusIfPossible(nullptr));
}

TEST(FindComboItemByCode, TakesTheFirstItemBeginningWithTheCode)
{
    QComboBox box;
    box.addItems({QStringLiteral("01 Заплата"), QStringLiteral("12 Болничен"),
                  QStringLiteral("1 Аванс"), QStringLiteral("120 Друго")});
    // The text is passed in as "before" and must come out as "after". The match is on leading
    // characters, not on the number: code 1 skips "01 Заплата" and stops at "12 Болничен",
    // although "1 Аванс" follows. The "keep" rows show that a code without a match leaves the
    // caller's text untouched.
    const struct { int code; const char *before; const char *after; } cases[] = {
        {12, "", "12 Болничен"},
        {1, "", "12 Болничен"},   // the first item beginning with "1"
        {120, "", "120 Друго"},
        {7, "keep", "keep"},
        {-1, "keep", "keep"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        QString text = QString::fromUtf8(c.before);
        FindComboItemByCode(c.code, &box, text);
        EXPECT_EQ(str(text), c.after);
    }
}

TEST(DisableEdit, SwitchesTheBaseColourOfAnEditBox)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *label = new QLabel(&window);
    const QColor button = edit->palette().color(QPalette::Active, QPalette::Button);
    const QColor base = edit->palette().color(QPalette::Active, QPalette::Base);
    // If the style used one colour for both roles, the checks below would pass without any switch
    // having happened.
    ASSERT_NE(button, base);

    DisableEdit(edit);
    DisableEdit(label);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    // A disabled edit is painted from the Disabled group, so setting the Active group alone would
    // not show on screen.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(edit->palette().color(group, QPalette::Base), button);
    }

    EnableEdit(edit);
    EnableEdit(label);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    // The original base colour has to return, so it was read before the first DisableEdit.
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), base);
}

TEST(KeyFilters, LengthDigitsAndDecimals)
{
    using Filter = void (*)(QWidget *, int, QChar &);
    QLineEdit full(QStringLiteral("123"));
    QLineEdit shorter(QStringLiteral("12"));
    QLineEdit empty;
    QComboBox editableBox;
    editableBox.setEditable(true);
    editableBox.setEditText(QStringLiteral("123"));
    QComboBox listBox;
    // The first item added to an empty box becomes current, so this box counts as holding "12",
    // two characters, and the longer second item has no influence on the limit.
    listBox.addItems({QStringLiteral("12"), QStringLiteral("1234")});
    // A null QChar as the result means the key was cancelled. The limit is compared with the
    // length before the key is added: "123" with limit 3 is full, with limit 4 it has room for one
    // more, and an empty field with limit 0 is already full.
    const struct { const char *name; Filter filter; QWidget *control; int max; QChar key; QChar result; } cases[] = {
        {"length: full cancels a digit", LengthKeyFilter, &full, 3, QLatin1Char('4'), QChar()},
        {"length: full lets backspace through", LengthKeyFilter, &full, 3, Backspace, Backspace},
        {"length: shorter accepts a letter", LengthKeyFilter, &shorter, 3, QLatin1Char('x'), QLatin1Char('x')},
        {"length: longer limit accepts", LengthKeyFilter, &full, 4, QLatin1Char('x'), QLatin1Char('x')},
        {"length: zero on empty cancels", LengthKeyFilter, &empty, 0, QLatin1Char('1'), QChar()},
        {"digit: accepts a digit", DigitKeyFilter, &shorter, 3, QLatin1Char('9'), QLatin1Char('9')},
        {"digit: rejects a letter", DigitKeyFilter, &shorter, 3, QLatin1Char('a'), QChar()},
        {"digit: rejects a point", DigitKeyFilter, &shorter, 3, QLatin1Char('.'), QChar()},
        {"digit: rejects a Cyrillic letter", DigitKeyFilter, &shorter, 3, QChar(u'Д'), QChar()},
        {"digit: full cancels a digit", DigitKeyFilter, &full, 3, QLatin1Char('1'), QChar()},
        {"digit: backspace passes", DigitKeyFilter, &full, 3, Backspace, Backspace},
        {"digit: editable combo box full", DigitKeyFilter, &editableBox, 3, QLatin1Char('1'), QChar()},
        {"digit: editable combo box room", DigitKeyFilter, &editableBox, 4, QLatin1Char('1'), QLatin1Char('1')},
        {"digit: list box uses the current item", DigitKeyFilter, &listBox, 2, QLatin1Char('1'), QChar()},
        {"decimal: accepts a point", DecimalKeyFilter, &shorter, 3, QLatin1Char('.'), QLatin1Char('.')},
        {"decimal: accepts a digit", DecimalKeyFilter, &shorter, 3, QLatin1Char('0'), QLatin1Char('0')},
        {"decimal: rejects a comma", DecimalKeyFilter, &shorter, 3, QLatin1Char(','), QChar()},
        {"decimal: rejects a minus", DecimalKeyFilter, &shorter, 3, QLatin1Char('-'), QChar()},
        {"decimal: full cancels a point", DecimalKeyFilter, &full, 3, QLatin1Char('.'), QChar()},
        {"decimal: backspace passes", DecimalKeyFilter, &full, 3, Backspace, Backspace},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The filter rewrites its argument in place, so it gets a copy and the table stays
        // constant.
        QChar key = c.key;
        c.filter(c.control, c.max, key);
        EXPECT_EQ(key.unicode(), c.result.unicode());
    }
}

TEST(KeyFilters, TheInstallerSwallowsCancelledKeysOnly)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    new TKeyFilterInstaller(edit, 3, DigitKeyFilter);
    int returns = 0;
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++returns; });

    // "1" is accepted, "a" is no digit, "2" and "3" fill the field, and "4" exceeds the limit of
    // 3, which leaves "123".
    press(edit, Qt::Key_1, QStringLiteral("1"));
    press(edit, Qt::Key_A, QStringLiteral("a"));
    press(edit, Qt::Key_2, QStringLiteral("2"));
    press(edit, Qt::Key_3, QStringLiteral("3"));
    press(edit, Qt::Key_4, QStringLiteral("4"));
    EXPECT_EQ(str(edit->text()), "123");
    press(edit, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(str(edit->text()), "12");
    // Return carries the text "\r", which is no digit, yet it must reach the edit or returnPressed
    // would never fire.
    press(edit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(returns, 1);

    QComboBox box(&window);
    box.setEditable(true);
    new TKeyFilterInstaller(&box, 2, DecimalKeyFilter);
    // In an editable combo box the typing goes to the inner line edit, so the keys are sent there
    // while the filter was installed for the box. The point is taken, "x" is cancelled, "5"
    // reaches the limit of 2 and "6" is cancelled.
    press(box.lineEdit(), Qt::Key_Period, QStringLiteral("."));
    press(box.lineEdit(), Qt::Key_X, QStringLiteral("x"));
    press(box.lineEdit(), Qt::Key_5, QStringLiteral("5"));
    press(box.lineEdit(), Qt::Key_6, QStringLiteral("6"));
    EXPECT_EQ(str(box.currentText()), ".5");
}

TEST(WorkAreaRect, IsThePrimaryScreensAvailableArea)
{
    // Starts from an unlikely rectangle, so a call that wrote nothing would be noticed.
    QRect rect(1, 2, 3, 4);
    WorkAreaRect(rect);
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(rect, QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_TRUE(rect.isValid());
}

TEST(FillRichEditPlaceholders, ReplacesEveryOccurrenceInAnyCase)
{
    // Each line is split at its first equals sign, so "k=a=b" gives k the value "a=b", and "junk"
    // without one has no effect. Inserted text is not searched again for the same name, as that
    // would never end for "a=x</$a>y", but later lines do see it: "</$a>" becomes "</$b>" and then
    // "B". A backslash followed by n in a value starts a new paragraph.
    const struct { const char *name; const char *text; QStringList lines; QStringList expected; } cases[] = {
        {"every occurrence, the first character included", "</$name> и </$NAME>, </$Name>!",
         {QStringLiteral("name=Иван")}, {QStringLiteral("Иван и Иван, Иван!")}},
        {"Cyrillic names in another case", "До </$ИМЕ>.", {QStringLiteral("име=Мария")},
         {QStringLiteral("До Мария.")}},
        {"missing placeholder changes nothing", "Текст </$a> и </$b", {QStringLiteral("c=1")},
         {QStringLiteral("Текст </$a> и </$b")}},
        {"not a whole word", "x</$a>y", {QStringLiteral("a=1")}, {QStringLiteral("x1y")}},
        {"value holding its own placeholder", "[</$a>] [</$A>]", {QStringLiteral("a=x</$a>y")},
         {QStringLiteral("[x</$a>y] [x</$a>y]")}},
        {"lines apply in order", "</$a>", {QStringLiteral("a=</$b>"), QStringLiteral("b=B")},
         {QStringLiteral("B")}},
        {"value with an equals sign and empty value", "</$k></$e>.",
         {QStringLiteral("k=a=b"), QStringLiteral("e="), QStringLiteral("junk")}, {QStringLiteral("a=b.")}},
        {"paragraphs", "Адрес: </$addr> край", {QStringLiteral("addr=ул. 1\\nСофия\\n")},
         {QStringLiteral("Адрес: ул. 1"), QStringLiteral("София"), QStringLiteral(" край")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextEdit edit;
        edit.setPlainText(QString::fromUtf8(c.text));
        FillRichEditPlaceholders(&edit, c.lines);
        EXPECT_EQ(str(paragraphs(*edit.document()).join(u'|')), str(c.expected.join(u'|')));
    }
}

TEST(FillRichEditPlaceholders, ANewParagraphKeepsThePlaceholdersFormat)
{
    QTextEdit edit;
    QTextCursor cursor(edit.document());
    QTextCharFormat boldFormat;
    boldFormat.setFontWeight(QFont::Bold);
    // Each insertion names its own format, so only the placeholder is bold and the text after it
    // does not inherit that.
    cursor.insertText(QStringLiteral("Име: "), QTextCharFormat());
    cursor.insertText(QStringLiteral("</$NAME>"), boldFormat);
    cursor.insertText(QStringLiteral(" край"), QTextCharFormat());
    FillRichEditPlaceholders(&edit, {QStringLiteral("name=Иван\\nПетров")});
    QStringList bold;
    EXPECT_EQ(str(paragraphs(*edit.document(), &bold).join(u'|')), "Име: Иван|Петров край");
    // The marks line up with the text: five plain characters, four bold ones for "Иван", then six
    // bold ones for "Петров" in the new paragraph and five plain ones for the rest.
    EXPECT_EQ(str(bold.join(u'|')), ".....****|******.....");
}
