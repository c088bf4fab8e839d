/*
 * Exercises the checks of Bulgarian personal numbers (EGN), firm numbers (Bulstat), IBANs and
 * BICs, with the digit and remainder helpers next to them. The format tests hand a table of texts
 * to expectChecks, which runs one check over the rows and names a failing one by its text and
 * reason. The IBAN tests also watch a message sink, since a bad character warns the user while the
 * other refusals stay silent. StrModInt is held against remainders given in advance and against a
 * second, simpler algorithm that works digit by digit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include <QDate>

#include "EQdException.h"
#include "IdentifierChecks.h"
#include "QdDates.h"
#include "RecordingMessageSink.h"

namespace {

// The whole text is compared, so a change of its wording in the checks has to be made here too. A
// wrong length or wrong check digits do not bring it up, only a character outside the set.
const QString IbanWarning =
    QStringLiteral("В IBAN-a може да се използват само цифри и големи латински букви");

// The text is UTF-8, since several tables hold Cyrillic or Arabic-Indic characters. The reason
// shows up in the failure trace and plays no part in the comparison.
struct CheckCase
{
    const char *text;
    bool valid;
    const char *why;
};

// Check is deduced from the function passed in, so one loop serves the checks that take a QString
// and answer with a bool. EXPECT rather than ASSERT lets the remaining rows run after a failure,
// and the trace lives for one pass of the loop, so a failure names its own row.
template<typename Check>
void expectChecks(Check check, std::initializer_list<CheckCase> cases)
{
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" (" << c.why << ')');
        EXPECT_EQ(check(QString::fromUtf8(c.text)), c.valid);
    }
}

// The remainder by Horner's rule, one digit at a time: independent of the piecewise
// method under test. The divisor is below 2^31, so r * 10 + 9 fits easily.
int hornerRemainder(const QString &digits, int divisor)
{
    // Traced for 1234 and 97: r is 1, then 12, then 123 % 97 = 26, then 264 % 97 = 70. An empty
    // text leaves 0. The text must hold ASCII digits alone and the divisor must be positive, as
    // neither is checked here.
    std::uint64_t r = 0;
    for (QChar c : digits)
        r = (r * 10 + std::uint64_t(c.unicode() - u'0')) % std::uint64_t(divisor);
    // The remainder is below the divisor, itself an int, so the narrowing loses nothing.
    return int(r);
}

} // namespace

// The valid numbers below were made up for the tests (random birth dates and serials)
// with the check digit computed separately; none belongs to a real person or firm.

TEST(IdentifierChecks, StrToDigitsKeepsOnlyAsciiDigitsInOrder)
{
    // The array starts with two elements, so the comparison also proves that old content is
    // replaced and not appended to.
    TArrayOfInteger digits{7, 7};
    StrToDigits(QStringLiteral("a1-2 3б\u0664" "9\u0669.0"), digits);
    EXPECT_EQ(digits, (TArrayOfInteger{1, 2, 3, 9, 0})); // Arabic-Indic digits are skipped
    // A null text must clear the array as well, or the digits of an earlier number would remain.
    StrToDigits(QString(), digits);
    EXPECT_TRUE(digits.isEmpty());
}

// Digits are picked out of the text first, so only their count and the check digit decide. The
// first nine are weighted 2, 4, 8, 5, 10, 9, 7, 3, 6 and summed modulo 11: 6302096549 gives 196,
// which leaves 9, its last digit. A remainder of 10 counts as 0, as with 3509048360, whose sum is
// 208. The date is no part of the check, which is why ten zeros pass.
TEST(IdentifierChecks, Egn)
{
    expectChecks(IsValidEGN, {
        {"6302096549", true, "born 1963"},
        {"4306100999", true, "born 1943"},
        {"9910241365", true, "born 1999"},
        {"0842179634", true, "born 2008, month + 40"},
        {"0551301235", true, "born 2005, month + 40"},
        {"3509048360", true, "sum leaves 10: check digit 0"},
        {"7409109290", true, "sum leaves 10: check digit 0"},
        {"630209-6549", true, "dash after the sixth digit"},
        {"630 209 6549", true, "blanks"},
        {" ЕГН:6302096549 ", true, "letters and blanks around"},
        {"6302096548", false, "wrong check digit"},
        {"6302096540", false, "wrong check digit 0"},
        {"3509048361", false, "sum leaves 10 but check digit 1"},
        {"6302906549", false, "two digits swapped"},
        {"630209654", false, "9 digits"},
        {"63020965490", false, "11 digits"},
        {"0000000000", true, "zero sum"},
        {"", false, "empty"},
        {"----------", false, "dashes only"},
        {"630209654\u0669", false, "last digit of another script"},
    });
}

TEST(IdentifierChecks, EgnDigitArrays)
{
    // Here the text step is skipped, so the array itself must have exactly ten elements; none and
    // eleven are both refused.
    EXPECT_TRUE(EGNDigitsValid({6, 3, 0, 2, 0, 9, 6, 5, 4, 9}));
    EXPECT_FALSE(EGNDigitsValid({6, 3, 0, 2, 0, 9, 6, 5, 4, 8}));
    EXPECT_FALSE(EGNDigitsValid({}));
    EXPECT_FALSE(EGNDigitsValid({6, 3, 0, 2, 0, 9, 6, 5, 4, 9, 0}));
}

// A right check digit does not prove a real date, so these numbers go through EgnBirthDate as
// well. Births from 2000 on have 40 added to the month: 0842179634 gives year 08, month 42 - 40 =
// 2 and day 17, that is 17 February 2008.
TEST(IdentifierChecks, ValidTestEgnsCarryRealDates)
{
    const struct { const char *egn; QDate born; } cases[] = {
        {"6302096549", QDate(1963, 2, 9)},
        {"4210246676", QDate(1942, 10, 24)},
        {"8801157913", QDate(1988, 1, 15)},
        {"0842179634", QDate(2008, 2, 17)},
        {"0551301235", QDate(2005, 11, 30)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.egn);
        EXPECT_TRUE(IsValidEGN(QString::fromLatin1(c.egn)));
        EXPECT_EQ(EgnBirthDate(QString::fromLatin1(c.egn)), c.born);
    }
}

// With nine digits, the first eight are weighted 1 to 8 and summed modulo 11; a 10 calls for a
// second sum with weights 3 to 10, and another 10 gives 0. For 751876908 the sums are 186, leaving
// 10, and 272, leaving 8, the ninth digit. Thirteen digits need that check and one over the ninth
// to twelfth with weights 2, 7, 3, 5, or 4, 9, 5, 7 after a 10: 6427744031349 gives 6 + 7 + 9 + 20
// = 42, leaving 9.
TEST(IdentifierChecks, Bulstat)
{
    expectChecks(IsValidBulstat, {
        {"642774403", true, "9 digits"},
        {"617178700", true, "9 digits"},
        {"751876908", true, "9 digits, first remainder 10: second weighting"},
        {"609348311", true, "9 digits, first remainder 10: second weighting"},
        {"751876900", false, "first remainder 10 taken as check digit 0"},
        {"908921870", true, "both remainders 10: check digit 0"},
        {"477272690", true, "both remainders 10: check digit 0"},
        {"908921871", false, "both remainders 10 but check digit 1"},
        {"642774404", false, "9 digits, wrong check digit"},
        {"64277440", false, "8 digits"},
        {"6427744031", false, "10 digits"},
        {"6427744031349", true, "13 digits, d13 differs from d9"},
        {"6427744031340", false, "13 digits, wrong d13"},
        {"6427744041340", false, "13 digits: d13 right for d9..d12 but d9 wrong"},
        {"6579504444131", true, "13 digits, second remainder 10: second weighting"},
        {"6745288337021", true, "13 digits, second remainder 10: second weighting"},
        {"6579504444130", false, "second remainder 10 taken as check digit 0"},
        {"3236147322682", true, "13 digits, both checks by the second weighting"},
        {"0282402997467", true, "13 digits, both checks by the second weighting"},
        {"1101871081670", true, "13 digits, second check both remainders 10: 0"},
        {"0739222602810", true, "13 digits, second check both remainders 10: 0"},
        {"1101871081671", false, "13 digits, both remainders 10 but d13 1"},
        {"64277440313", false, "11 digits"},
        {"642774403134", false, "12 digits"},
        {"64277440313490", false, "14 digits"},
        {"642 774 403", true, "blanks"},
        {"642774403-1349", true, "dash after the ninth digit"},
        {"BG642774403", true, "country prefix ignored"},
        {"", false, "empty"},
        {" - ", false, "no digits"},
    });
}

TEST(IdentifierChecks, BulstatDigitArrays)
{
    // The sums of the first number are 197 and 285, which both leave 10, so 0 is right and 1 is
    // wrong. In the thirteen-digit number the last check first gives 54, leaving 10, and then 78,
    // leaving 1.
    EXPECT_TRUE(BulstatDigitsValid({9, 0, 8, 9, 2, 1, 8, 7, 0}));
    EXPECT_FALSE(BulstatDigitsValid({9, 0, 8, 9, 2, 1, 8, 7, 1}));
    EXPECT_TRUE(BulstatDigitsValid({6, 5, 7, 9, 5, 0, 4, 4, 4, 4, 1, 3, 1}));
    EXPECT_FALSE(BulstatDigitsValid({}));
}

TEST(IdentifierChecks, IbanWithoutMessages)
{
    // The sink has to exist before the first check runs, as it is read after the whole table to
    // show that none of these rows raised a message.
    RecordingMessageSink sink;
    expectChecks(IsValidIBAN, {
        {"BG80BNBG96611020345678", true, "the standard example account"},
        {"BG05QDTS121194K6LD52K1", true, "letters in the account part"},
        {"BG62ABCD692181H4P33KQM", true, "letters in the account part"},
        {"BG61ZZZZ8345948RZ4NNNL", true, "letters in the account part"},
        {"BG55BAAA052680O088BH49", true, "letters in the account part"},
        {"BG80 BNBG 9661 1020 3456 78", true, "groups of four"},
        {" BG80BNBG966110203456 78  ", true, "blanks around and inside"},
        {"GB82WEST12345698765432", true, "the country is not checked"},
        {"BG81BNBG96611020345678", false, "wrong check digits"},
        {"BG80BNBG96611020345687", false, "two digits swapped"},
        {"BG80BNGB96611020345678", false, "two letters swapped"},
        {"BG80BNBG9661102034567", false, "21 characters"},
        {"BG80BNBG966110203456789", false, "23 characters"},
        {"bg80bnbg9661102034567", false, "21 characters in lower case: length first"},
        {"", false, "empty"},
        {"                      ", false, "blanks only"},
    });
    // The length is settled before the characters are looked at, so even the lower-case text of 21
    // characters is refused in silence. On failure the texts caught are printed, joined by bars.
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST(IdentifierChecks, IbanCharactersOutsideTheSetAreRefusedWithTheWarning)
{
    // Each text is exactly 22 characters long, so it passes the length test and fails on its
    // characters; any other length would be refused without the warning. The dashed one reaches 22
    // with 18 letters and digits plus four dashes.
    const char *cases[] = {
        "bg80bnbg96611020345678",  // the valid account in lower case
        "BG80bnbg96611020345678",
        "BG80-BNBG-9661-1020-34",  // dashes are not removed
        "BG80\tBNBG9661102034567",
        "BG80\u00a0BNBG9661102034567",  // a no-break space is no blank
        "BG80BNBГ96611020345678",  // Cyrillic Г
        "BG80BNBG9661102034567\u0668",  // Arabic-Indic digit
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        // A new sink for each text keeps the expected count at one message per refusal.
        RecordingMessageSink sink;
        EXPECT_FALSE(IsValidIBAN(QString::fromUtf8(text)));
        // ASSERT leaves the test here on a mismatch, because front() of an empty list is
        // undefined.
        ASSERT_EQ(sink.messages().size(), 1u);
        const auto &message = sink.messages().front();
        EXPECT_EQ(message.kind, RecordingMessageSink::Kind::Box);
        EXPECT_EQ(message.type, TMsgDlgType::mtWarning);
        EXPECT_EQ(message.text, IbanWarning);
        EXPECT_EQ(sink.unansweredQuestions(), 0);
    }
}

// Only the length counts, 8 or 11 characters after decoding, so the Cyrillic row passes although
// it takes 16 bytes in UTF-8. Blanks are not removed as they are for an IBAN.
TEST(IdentifierChecks, Bic)
{
    expectChecks(IsValidBIC, {
        {"BNBGBGSF", true, "8 characters"},
        {"BNBGBGSFXXX", true, "11 characters"},
        {"12345678", true, "any 8 characters"},
        {"bnbg-g f", true, "8 characters of any kind"},
        {"БНБГБГСФ", true, "8 Cyrillic letters"},
        {"        ", true, "8 blanks"},
        {"BNBG BG SF", false, "blanks count: 10 characters"},
        {"BNBGBGSF ", false, "9 characters"},
        {"BNBGBGSFX", false, "9 characters"},
        {"BNBGBGSFXX", false, "10 characters"},
        {"BNBGBGSFXXXX", false, "12 characters"},
        {"BNBGBGS", false, "7 characters"},
        {"", false, "empty"},
    });
}

TEST(IdentifierChecks, StrModIntMatchesExactRemaindersOfLongNumbers)
{
    // Remainders computed beforehand with arbitrary-precision integers.
    const struct { const char *digits; int divisor; int remainder; } cases[] = {
        {"0296842788760487371281654012495643958099", 97, 53},
        {"6012186299247282529865166611619436073328329824357512090173117061574456741743375511662523808231692486", 97, 51},
        {"117482386613795044001757749110396648086642510749315611598864252083185829736050297698937615280676250730275478525597221919843846360243220121352464752006852384222542745311202121078110673478234253642422206762876753794150294416368678563884825999709143324830630646209791548523032115342940901972563266983837", 97, 11},
        {"958399728100860019800517222856223775641240285319378499577939", 2147483647, 1177770797},
        {"99679444697924606469207534622442362990645403039592291589030583661736491825954844", 999999999, 996213562},
        {"214129565781710581191891222382681265927507126302510886632351537578279136909690723855891955925743892826845396669691337327", 1000000000, 691337327},
        {"46769383939246341960606221763243641289814392971961", 123456789, 26431722},
        {"967879201862840655555481424315996947757503184101945025502499816852370914388790529085695020", 50, 20},
        {"295116930195958625632632389375", 7, 6},
        {"00000000000000000000000001234567890123", 97, 86},
        {"9999999999999999999999999999999999999999999999999999999999999999", 2147483647, 1207723413},
    };
    // Two rows can be checked by eye: modulo 1000000000 leaves the last nine digits, 691337327,
    // and modulo 50 leaves the last two, 20.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.digits << " mod " << c.divisor);
        EXPECT_EQ(StrModInt(QString::fromLatin1(c.digits), c.divisor), c.remainder);
    }
}

TEST(IdentifierChecks, StrModIntAgreesWithHornerOnRandomInputs)
{
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(142);
    const int divisors[] = {1, 2, 7, 10, 50, 97, 99, 100, 101, 9973, 65536, 99999999,
                            100000000, 123456789, 999999999, 1000000000, 1000000007,
                            2147483646, 2147483647};
    std::uniform_int_distribution<int> digit(0, 9);
    for (int divisor : divisors) {
        // The lengths crowd around 9 to 12 and 19 to 21 digits, since the largest int has ten
        // digits and 64-bit values end at 19 or 20. That is where joining pieces could overflow or
        // lose a digit.
        for (int length : {0, 1, 8, 9, 10, 11, 12, 19, 20, 21, 35, 100, 400}) {
            for (int round = 0; round < 4; ++round) {
                QString text;
                // In rounds 1 and 2 the favoured digit turns up with a probability of 0.7 + 0.3 *
                // 0.1 = 0.73; rounds 0 and 3 draw evenly.
                for (int i = 0; i < length; ++i) {
                    // Round 1 favours zeros, round 2 nines: long runs of both.
                    const int d = round == 1 ? (digit(random) < 7 ? 0 : digit(random))
                                : round == 2 ? (digit(random) < 7 ? 9 : digit(random))
                                             : digit(random);
                    text.append(QChar(u'0' + d));
                }
                SCOPED_TRACE(testing::Message() << text.toStdString() << " mod " << divisor);
                EXPECT_EQ(StrModInt(text, divisor), hornerRemainder(text, divisor));
            }
        }
    }
}

TEST(IdentifierChecks, StrModIntEdgeCases)
{
    EXPECT_EQ(StrModInt(QString(), 97), 0);
    EXPECT_EQ(StrModInt(QStringLiteral("0000000000000000000000"), 97), 0);
    EXPECT_EQ(StrModInt(QStringLiteral("96"), 97), 96);
    EXPECT_EQ(StrModInt(QStringLiteral("000000000000000000000000096"), 97), 96);
    EXPECT_EQ(StrModInt(QStringLiteral("1000000000"), 2147483647), 1000000000);
    EXPECT_EQ(StrModInt(QStringLiteral("2147483647"), 2147483647), 0);
    EXPECT_EQ(StrModInt(QStringLiteral("21474836470"), 2147483647), 0);
    // The number is ten times 2147483648, which is one more than the divisor, so 10 remains.
    EXPECT_EQ(StrModInt(QStringLiteral("21474836480"), 2147483647), 10);
    EXPECT_EQ(StrModInt(QStringLiteral("99999999999999999999"), 50), 49);
    // The divisor must be positive and the text must hold digits alone. A blank or a sign raises
    // the error and is not skipped, unlike in StrToDigits, so callers have to strip the text
    // first.
    EXPECT_THROW(StrModInt(QStringLiteral("97"), 0), EAssertionFailed);
    EXPECT_THROW(StrModInt(QStringLiteral("97"), -97), EAssertionFailed);
    EXPECT_THROW(StrModInt(QStringLiteral("12 34"), 97), EAssertionFailed);
    EXPECT_THROW(StrModInt(QStringLiteral("-1234"), 97), EAssertionFailed);
}
