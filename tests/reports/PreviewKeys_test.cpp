/*
 * Checks two parts of the preview that work without its window: the mapping of a key press to a
 * command letter, and the arithmetic of the calculator form. Both run from tables. A key case
 * gives a key code with its text and the expected letter, while a calculator case gives button
 * captions in the order of pressing and the display they must leave.
 */
#include <gtest/gtest.h>

#include "PreviewKeyLetter.h"
#include <QLineEdit>

#include "TCalculatorForm.h"

namespace {

struct KeyCase {
    const char *name;
    int key;
    const char16_t *text;
    char letter; // 0: none
};

class PreviewKeys : public testing::TestWithParam<KeyCase>
{
};

} // namespace

TEST_P(PreviewKeys, LettersAnswerInLatinAndBulgarianLayouts)
{
    const KeyCase &c = GetParam();
    // For a Cyrillic layout the key code is the capital letter's code point, so 0x416 arrives with
    // the text "ж" and has to give G. A null QChar means that the key has no command.
    const QChar letter = PreviewKeyLetter(c.key, QString::fromUtf16(c.text));
    EXPECT_EQ(letter, c.letter ? QChar(QLatin1Char(c.letter)) : QChar());
}

// Upper and lower case give the same letter, and the key code is enough when the text is empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, PreviewKeys,
    testing::Values(KeyCase{"LatinG", Qt::Key_G, u"G", 'G'}, KeyCase{"LatinSmallG", Qt::Key_G, u"g", 'G'},
                    KeyCase{"StandardG", 0x416, u"ж", 'G'}, KeyCase{"PhoneticG", 0x413, u"г", 'G'},
                    KeyCase{"Code67", 67, u"C", 'C'}, KeyCase{"Code99", 67, u"c", 'C'},
                    KeyCase{"StandardC", 0x42A, u"ъ", 'C'}, KeyCase{"PhoneticC", 0x426, u"Ц", 'C'},
                    KeyCase{"LatinN", Qt::Key_N, u"n", 'N'}, KeyCase{"StandardN", 0x425, u"х", 'N'},
                    KeyCase{"PhoneticN", 0x41D, u"н", 'N'}, KeyCase{"KeyWithoutText", Qt::Key_G, u"", 'G'},
                    KeyCase{"OtherLetter", Qt::Key_A, u"a", 0}, KeyCase{"OtherCyrillic", 0x410, u"а", 0},
                    KeyCase{"FunctionKey", Qt::Key_F3, u"", 0},
                    KeyCase{"NumpadThree", Qt::Key_3, u"3", 0}),
    [](const testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

namespace {

struct CalculatorCase {
    const char *name;
    std::vector<const char16_t *> presses;
    const char16_t *display;
};

class Calculator : public testing::TestWithParam<CalculatorCase>
{
};

} // namespace

// A new form for each case, so no running total carries over from one to the next.
TEST_P(Calculator, ButtonsWorkAsOnADeskCalculator)
{
    TCalculatorForm form;
    for (const char16_t *caption : GetParam().presses)
        form.Press(QString::fromUtf16(caption));
    EXPECT_EQ(form.Display(), QString::fromUtf16(GetParam().display));
}

INSTANTIATE_TEST_SUITE_P(
    Sums, Calculator,
    testing::Values(CalculatorCase{"Digits", {u"1", u"2", u"0"}, u"120"},
                    CalculatorCase{"Addition", {u"1", u"2", u"+", u"3", u"="}, u"15"},
                    CalculatorCase{"ChainedOperations", {u"2", u"+", u"3", u"×", u"4", u"="}, u"20"},
                    CalculatorCase{"Decimals", {u"1", u".", u"5", u"×", u"3", u"="}, u"4.5"},
                    CalculatorCase{"OnePointOnly", {u"1", u".", u".", u"5"}, u"1.5"},
                    CalculatorCase{"Subtraction", {u"5", u"−", u"8", u"="}, u"-3"},
                    CalculatorCase{"Division", {u"1", u"0", u"÷", u"4", u"="}, u"2.5"},
                    CalculatorCase{"DivisionByZero", {u"1", u"÷", u"0", u"="}, u"Грешка"},
                    CalculatorCase{"ClearAfterError", {u"1", u"÷", u"0", u"=", u"C", u"7"}, u"7"},
                    CalculatorCase{"Backspace", {u"1", u"2", u"3", u"←"}, u"12"},
                    CalculatorCase{"OperatorShowsRunningTotal", {u"4", u"+", u"5", u"+"}, u"9"},
                    CalculatorCase{"MoneyRounding", {u"1", u"0", u"0", u"0", u".", u"1", u"+", u"0", u".", u"2", u"="},
                                   u"1000.3"}),
    [](const testing::TestParamInfo<CalculatorCase> &info) { return std::string(info.param.name); });

TEST(CalculatorDisplay, TheResultIsSelectableButNotEditable)
{
    TCalculatorForm form;
    // Read-only instead of disabled, because a disabled field would not let the result be
    // selected.
    EXPECT_TRUE(form.ed_Display->isReadOnly());
    EXPECT_TRUE(form.ed_Display->isEnabled());
}
