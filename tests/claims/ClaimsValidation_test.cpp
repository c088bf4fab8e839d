/*
 * Checks which form texts are accepted and which refused: identity and company numbers, IBAN,
 * dates, names, e-mail and plain digits. The table suites hand the UTF-8 texts of a row to one
 * function and compare the result with the row's valid flag; shorter rules are asserted directly.
 * The IBAN tests also watch for message boxes, through a sink that their fixture builds anew for
 * each test.
 */
#include <gtest/gtest.h>

#include "ClaimsValidation.h"
#include "RecordingMessageSink.h"

namespace {

const QString s_ibanBox = QStringLiteral("Недопустим символ в IBAN.\r\n Моля проверете внимателно IBAN");

// A row of a yes-or-no check. Its name ends up in the test name, so it may hold only ASCII
// letters, digits and underscores and must be unique within its table.
struct TextCase {
    const char *name;
    const char *text;
    bool valid;
};

std::string caseName(const testing::TestParamInfo<TextCase> &info)
{
    return info.param.name;
}

class EgnCheck : public testing::TestWithParam<TextCase> {};

// Rows refused for their date carry a correct check digit, so only the date rule can fail them:
// 7513010000 sums to 14+20+8+15+9 = 66, remainder 0 modulo 11, which matches its last digit, yet
// month 13 is refused. For 7501010010 the sum is 54, remainder 10, written as 0. Month 42 accepts
// day 29 without regard to the year.
TEST_P(EgnCheck, FollowsCheckDigitMonthCodeAndDayLimits)
{
    EXPECT_EQ(IsValidEgnText(QString::fromUtf8(GetParam().text)), GetParam().valid);
}

// Check digits computed with the weights 2 4 8 5 10 9 7 3 6.
INSTANTIATE_TEST_SUITE_P(Table, EgnCheck, testing::Values(
    TextCase{"plain", "7501020018", true},
    TextCase{"wrong_check_digit", "7501020017", false},
    TextCase{"remainder_ten_counts_as_zero", "7501010010", true},
    TextCase{"remainder_ten_with_other_digit", "7501010011", false},
    TextCase{"month_21_to_32", "0322150005", true},
    TextCase{"month_42_day_29_any_year", "0142290004", true},
    TextCase{"month_42_day_30", "0142300000", false},
    TextCase{"month_13", "7513010000", false},
    TextCase{"month_33", "7533010005", false},
    TextCase{"april_31", "7504310005", false},
    TextCase{"april_30", "7504300007", true},
    TextCase{"day_zero", "7501000006", false},
    TextCase{"nine_digits", "750102001", false},
    TextCase{"letter", "75010200A8", false}),
    caseName);

class BulstatCheck : public testing::TestWithParam<TextCase> {};

// For 10000008 the weights 1 to 8 give 1+64 = 65, remainder 10 modulo 11, so the weights 3 to 10
// decide: 3+80 = 83, remainder 6, the ninth digit. Thirteen nines pass as an exception: their
// first eight digits sum to 324, remainder 5, which is not the ninth digit.
TEST_P(BulstatCheck, NineAndThirteenDigitsWithBothSecondStages)
{
    EXPECT_EQ(IsValidBulstatText(QString::fromUtf8(GetParam().text)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Table, BulstatCheck, testing::Values(
    TextCase{"nine_digits", "121212121", true},
    TextCase{"nine_digits_wrong", "121212125", false},
    TextCase{"first_remainder_ten_uses_weights_3_to_10", "100000086", true},
    TextCase{"first_remainder_ten_wrong", "100000087", false},
    TextCase{"thirteen_digits", "1212121210017", true},
    TextCase{"thirteen_digits_wrong_last", "1212121210018", false},
    TextCase{"thirteen_third_remainder_ten", "1212121210062", true},
    TextCase{"placeholder", "9999999999999", true},
    TextCase{"ten_digits", "1212121210", false},
    TextCase{"blank_inside", "12121212 ", false}),
    caseName);

class IbanCheck : public testing::Test
{
protected:
    RecordingMessageSink m_sink;
};

TEST_F(IbanCheck, GroupWeightsArePowersOfTenThousandModulo97)
{
    // Each further group of four digits multiplies the weight by 10000, which is 9 modulo 97: 9*81
    // = 729 leaves 50, and 9*50 = 450 leaves 62.
    const int expected[] = {1, 9, 81, 50, 62, 73, 75, 93, 61};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(IbanGroupWeight(4 * i), expected[i]) << "distance " << 4 * i;
}

TEST_F(IbanCheck, ValidAndInvalidAccounts)
{
    EXPECT_TRUE(IsValidIbanText(QStringLiteral("BG80BNBG96611020345678")));
    // One check digit raised by one, then the last two digits swapped: both spoil the remainder,
    // but every character is allowed, so no box appears.
    EXPECT_FALSE(IsValidIbanText(QStringLiteral("BG81BNBG96611020345678")));
    EXPECT_FALSE(IsValidIbanText(QStringLiteral("BG80BNBG96611020345687")));
    EXPECT_TRUE(m_sink.messages().empty());
}

TEST_F(IbanCheck, WrongLengthRefusedWithoutABox)
{
    EXPECT_FALSE(IsValidIbanText(QStringLiteral("BG80BNBG9661102034567")));
    EXPECT_FALSE(IsValidIbanText(QStringLiteral("BG80BNBG966110203456789")));
    EXPECT_TRUE(m_sink.messages().empty());
}

TEST_F(IbanCheck, CharacterNotAllowedShowsItsBoxOnce)
{
    // Two small letters stand in this text and still one box is expected, so the second bad
    // character must not be reported again.
    EXPECT_FALSE(IsValidIbanText(QStringLiteral("BG80bnBG96611020345678")));
    ASSERT_EQ(m_sink.messages().size(), 1u);
    EXPECT_EQ(m_sink.messages()[0].text, s_ibanBox);
    EXPECT_EQ(m_sink.messages()[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(m_sink.messages()[0].buttons, TMsgDlgButtons({mbOK}));
}

TEST_F(IbanCheck, CharValues)
{
    EXPECT_EQ(IbanCharValue(u'0'), 0);
    EXPECT_EQ(IbanCharValue(u'9'), 9);
    EXPECT_EQ(IbanCharValue(u'A'), 10);
    EXPECT_EQ(IbanCharValue(u'Z'), 35);
    EXPECT_TRUE(m_sink.messages().empty());
    // 99 lies above 35, the highest value of a letter, so it cannot be mistaken for one. The sink
    // is checked as empty just before, which ties the box to this call.
    EXPECT_EQ(IbanCharValue(u'Б'), 99);
    EXPECT_EQ(m_sink.texts(), QStringList{s_ibanBox});
}

struct DateCase {
    const char *name;
    const char *day, *month, *year;
    bool valid;
};

class DayMonthYear : public testing::TestWithParam<DateCase> {};

// The form of the text counts as well as the calendar: a sign, a blank or $A (ten in Pascal
// hexadecimal) is refused although a number parser might read a valid day. 1900 lies in the range
// but is no leap year.
TEST_P(DayMonthYear, FormsARealDateFrom1900To2050)
{
    const DateCase &c = GetParam();
    EXPECT_EQ(IsValidDayMonthYear(QString::fromUtf8(c.day), QString::fromUtf8(c.month),
                                  QString::fromUtf8(c.year)),
              c.valid);
}

INSTANTIATE_TEST_SUITE_P(Table, DayMonthYear, testing::Values(
    DateCase{"plain", "15", "6", "2010", true},
    DateCase{"leading_zeros", "01", "02", "2010", true},
    DateCase{"april_31", "31", "4", "2010", false},
    DateCase{"leap_day_2008", "29", "2", "2008", true},
    DateCase{"leap_day_2009", "29", "2", "2009", false},
    DateCase{"leap_day_1900", "29", "2", "1900", false},
    DateCase{"year_1900", "1", "1", "1900", true},
    DateCase{"year_1899", "31", "12", "1899", false},
    DateCase{"year_2050", "31", "12", "2050", true},
    DateCase{"year_2051", "1", "1", "2051", false},
    DateCase{"sign", "+1", "1", "2010", false},
    DateCase{"blank", " 1", "1", "2010", false},
    DateCase{"hexadecimal", "$A", "1", "2010", false},
    DateCase{"empty", "", "1", "2010", false}),
    [](const testing::TestParamInfo<DateCase> &info) { return std::string(info.param.name); });

TEST(ClaimsValidation, PadToSevenDigits)
{
    EXPECT_EQ(PadToSevenDigits(QStringLiteral("77")), QStringLiteral("0000077"));
    EXPECT_EQ(PadToSevenDigits(QStringLiteral("1")), QStringLiteral("0000001"));
    EXPECT_EQ(PadToSevenDigits(QStringLiteral("123456")), QStringLiteral("0123456"));
    EXPECT_EQ(PadToSevenDigits(QStringLiteral("1234567")), QStringLiteral("1234567"));
    // A text that is too long gives an empty string instead of being cut, and an empty one does
    // not become 0000000. QString equality treats null and empty alike.
    EXPECT_EQ(PadToSevenDigits(QStringLiteral("12345678")), QString());
    EXPECT_EQ(PadToSevenDigits(QString()), QString());
}

TEST(ClaimsValidation, SeriesIsOneCharacterFromCode65To122)
{
    EXPECT_TRUE(IsSingleLatinLetter(QStringLiteral("A")));
    EXPECT_TRUE(IsSingleLatinLetter(QStringLiteral("z")));
    EXPECT_TRUE(IsSingleLatinLetter(QStringLiteral("_"))); // 95 lies inside the range
    // The direct neighbours of the range: @ is 64 and { is 123.
    EXPECT_FALSE(IsSingleLatinLetter(QStringLiteral("@")));
    EXPECT_FALSE(IsSingleLatinLetter(QStringLiteral("{")));
    EXPECT_FALSE(IsSingleLatinLetter(QStringLiteral("Б")));
    EXPECT_FALSE(IsSingleLatinLetter(QStringLiteral("AB")));
    EXPECT_FALSE(IsSingleLatinLetter(QString()));
}

struct NameCase {
    const char *name;
    const char *text;
    int maxLength;
    bool digits;
    bool valid;
};

class NameCheck : public testing::TestWithParam<NameCase> {};

// The limit counts characters and not UTF-8 bytes: five Cyrillic letters take ten bytes and still
// fit a limit of 5. Ё, whose code lies apart from the run А to я, is refused.
TEST_P(NameCheck, CyrillicLettersAndAFewSigns)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(IsValidNameText(QString::fromUtf8(c.text), c.maxLength, c.digits), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Table, NameCheck, testing::Values(
    NameCase{"cyrillic", "Иван", 25, false, true},
    NameCase{"hyphen", "Петрова-Иванова", 25, false, true},
    NameCase{"apostrophe_point_blank", "Д'Артанян Ст.", 25, false, true},
    NameCase{"latin", "Ivan", 25, false, false},
    NameCase{"yo_is_no_letter", "Ёлка", 25, false, false},
    NameCase{"digit_refused", "Блок 5", 25, false, false},
    NameCase{"digit_allowed", "Блок 5", 25, true, true},
    NameCase{"empty", "", 25, true, false},
    NameCase{"at_limit", "Ааааа", 5, false, true},
    NameCase{"over_limit", "Аааааа", 5, false, false},
    NameCase{"outside_code_page", "Иван\u4e00", 25, true, false}),
    [](const testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

class EmailCheck : public testing::TestWithParam<TextCase> {};

// A point has to follow the @ with at least one character between them; points before the @ and
// several after it are accepted.
TEST_P(EmailCheck, AtSignAndPointRules)
{
    EXPECT_EQ(IsValidEmailText(QString::fromUtf8(GetParam().text)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Table, EmailCheck, testing::Values(
    TextCase{"shortest", "a@b.c", true},
    TextCase{"no_point", "a@bc", false},
    TextCase{"starts_with_at", "@b.c", false},
    TextCase{"point_after_at", "a@.bc", false},
    TextCase{"point_last", "a@bc.", false},
    TextCase{"second_at", "a@b@c.d", false},
    TextCase{"no_at", "ab.c", false},
    TextCase{"later_points", "a.b@mail.example.bg", true}),
    caseName);

TEST(ClaimsValidation, WholeNumberIsDigitsOnly)
{
    EXPECT_TRUE(IsWholeNumberText(QStringLiteral("0123")));
    EXPECT_FALSE(IsWholeNumberText(QString()));
    EXPECT_FALSE(IsWholeNumberText(QStringLiteral("-1")));
    EXPECT_FALSE(IsWholeNumberText(QStringLiteral("+1")));
    EXPECT_FALSE(IsWholeNumberText(QStringLiteral(" 1")));
    EXPECT_FALSE(IsWholeNumberText(QStringLiteral("$1F")));
    // This is the Arabic-Indic digit one. QChar::isDigit accepts it, so a Unicode-wide digit test
    // would not satisfy this line.
    EXPECT_FALSE(IsWholeNumberText(QStringLiteral("١")));
}

TEST(ClaimsValidation, SlashDateFormat)
{
    EXPECT_EQ(SlashDateText(QDate(2026, 2, 1)), QStringLiteral("01/02/2026"));
    EXPECT_EQ(SlashDateFromText(QStringLiteral("29/02/2008")), QDate(2008, 2, 29));
    EXPECT_FALSE(SlashDateFromText(QStringLiteral("2008-02-29")).isValid());
}

} // namespace
