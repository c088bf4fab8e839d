/*
 * Checks a validator that sorts typed text into numbers, beginnings of numbers and everything
 * else. A table drives validate() directly with different settings for decimals, sign and comma.
 * Two more tests change the surroundings: one switches the default locale, the other puts the
 * validator into a line edit and collects the texts it reports as refused.
 */
#include <string>

#include <QLineEdit>
#include <QLocale>

#include <gtest/gtest.h>

#include "TNumberValidator.h"

namespace {

// decimals, negative and comma configure the validator; text is UTF-8 and state the verdict
// expected for it.
struct StateCase {
    const char *name;
    int decimals;
    bool negative;
    bool comma;
    const char *text;
    QValidator::State state;
};

class NumberValidatorStates : public testing::TestWithParam<StateCase>
{
};

TEST_P(NumberValidatorStates, TellsANumberFromOneOnTheWayAndFromNone)
{
    const StateCase &c = GetParam();
    TNumberValidator validator(c.decimals, c.negative);
    validator.SetCommaAllowed(c.comma);
    QString text = QString::fromUtf8(c.text);
    // The cursor stands behind the last character, as it does after typing.
    int pos = int(text.size());
    EXPECT_EQ(validator.validate(text, pos), c.state);
    EXPECT_EQ(text, QString::fromUtf8(c.text)) << "the text is never changed";
}

// Intermediate text may stay in the edit while the user goes on typing; Invalid text is kept out
// of it.
constexpr auto A = QValidator::Acceptable;
constexpr auto M = QValidator::Intermediate;
constexpr auto X = QValidator::Invalid;

// With two decimals "12." is on the way to 12.5 and so Intermediate, but with none "1." can lead
// nowhere and is Invalid. ".5" stays Intermediate until a digit precedes the point. Arabic digits
// are Invalid although Unicode counts them as digits. The row names become test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberValidatorStates,
    testing::Values(StateCase{"empty", 2, false, false, "", M},
                    StateCase{"whole", 2, false, false, "1200", A},
                    StateCase{"two_decimals", 2, false, false, "1200.55", A},
                    StateCase{"three_decimals", 2, false, false, "1.555", X},
                    StateCase{"ends_in_point", 2, false, false, "12.", M},
                    StateCase{"point_alone", 2, false, false, ".", M},
                    StateCase{"leading_point", 2, false, false, ".5", M},
                    StateCase{"two_points", 2, false, false, "1.2.", X},
                    StateCase{"letter", 2, false, false, "1a00", X},
                    StateCase{"blank", 2, false, false, "1 0", X},
                    StateCase{"plus", 2, true, false, "+1", X},
                    StateCase{"minus_refused", 2, false, false, "-1", X},
                    StateCase{"minus_taken", 2, true, false, "-1.5", A},
                    StateCase{"minus_alone", 2, true, false, "-", M},
                    StateCase{"minus_inside", 2, true, false, "1-", X},
                    StateCase{"whole_point", 0, false, false, "1.", X},
                    StateCase{"comma_refused", 2, false, false, "1,5", X},
                    StateCase{"comma_taken", 2, false, true, "1,5", A},
                    StateCase{"arabic_digits", 2, false, false, "\u0661\u0662", X}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumberValidator, FollowsNoLocale)
{
    // Copies the current default so that the last line can restore it for the tests that follow.
    // Bulgarian writes a decimal comma, yet the point must still be taken and the comma refused.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    TNumberValidator validator(2, false);
    QString point = QStringLiteral("1.5");
    QString comma = QStringLiteral("1,5");
    int pos = 0;
    EXPECT_EQ(validator.validate(point, pos), QValidator::Acceptable);
    EXPECT_EQ(validator.validate(comma, pos), QValidator::Invalid);
    QLocale::setDefault(before);
}

TEST(NumberValidator, ReportsARefusedPasteOnceAndNoRefusedKey)
{
    QLineEdit edit;
    // The edit is the validator's parent and deletes it.
    auto *validator = new TNumberValidator(2, false, &edit);
    QStringList refused;
    validator->SetRefusedText([&refused](const QString &text) { refused << text; });
    edit.setValidator(validator);
    edit.setText(QStringLiteral("100"));

    // One more character, giving "100x", counts as a key: it is refused without a report.
    edit.insert(QStringLiteral("x")); // a key
    EXPECT_EQ(edit.text(), QStringLiteral("100"));
    EXPECT_TRUE(refused.isEmpty());

    edit.selectAll();
    edit.insert(QStringLiteral("1a00")); // a paste over the text
    EXPECT_EQ(edit.text(), QStringLiteral("100"));
    EXPECT_EQ(refused, QStringList{QStringLiteral("1a00")});

    edit.setCursorPosition(1);
    // The insertion goes behind the "1" of "100", giving "1" + "5.5" + "00" = "15.500". The report
    // holds this whole text, not just the pasted piece.
    edit.insert(QStringLiteral("5.5")); // a paste into it: 15.500 has three decimals
    EXPECT_EQ(refused, (QStringList{QStringLiteral("1a00"), QStringLiteral("15.500")}));
    EXPECT_EQ(edit.text(), QStringLiteral("100"));

    edit.selectAll();
    edit.insert(QStringLiteral("12.5")); // a number is taken
    EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
    EXPECT_EQ(refused.size(), 2);
}

} // namespace
