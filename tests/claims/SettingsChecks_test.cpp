/*
 * Checks the functions that validate a company entry, a bearer entry and a set of dates, each of
 * which returns its complaints joined into one string. Every table row starts from a fresh valid
 * entry, applies a small change and compares the whole string, so the order of the messages and
 * each blank in them count. An empty string means the entry is accepted. The checks that depend on
 * the current day receive it as an argument, fixed at 10 March 2026, so the results don't change
 * with the clock.
 */
#include <functional>

#include <gtest/gtest.h>

#include "BearerChecks.h"
#include "CompanyChecks.h"
#include "DatesChecks.h"

namespace {

// The postal code and the e-mail are left unset, so the "valid" row also shows that both may be
// empty. The kind of identifier keeps its default too, under which a bad number is reported as
// БУЛСТАТ.
CompanyEntry validCompany()
{
    CompanyEntry e;
    e.identifier = QStringLiteral("121212121");
    e.name = QStringLiteral("ФИРМА 2000 ООД");
    e.city = QStringLiteral("София");
    e.municipality = QStringLiteral("Столична");
    e.region = QStringLiteral("СОФИЯ");
    e.address = QStringLiteral("ул. Роза 5");
    e.person1 = QStringLiteral("Иван");
    e.person2 = QStringLiteral("Петров");
    e.person3 = QStringLiteral("Иванов");
    e.quality = QStringLiteral("Управител");
    // The last digit is a check digit: 7·2 + 5·4 + 1·5 + 2·9 + 1·6 = 63, and 63 mod 11 = 8. That
    // is why the rows ending in 7 fail.
    e.personId = QStringLiteral("7501020018");
    e.cardNumber = QStringLiteral("123456789");
    e.cardDay = QStringLiteral("1");
    e.cardMonth = QStringLiteral("2");
    e.cardYear = QStringLiteral("2010");
    e.cardIssuer = QStringLiteral("МВР София");
    return e;
}

// change edits the valid entry in place, and errors is the complete expected text, not a part of
// it.
struct CompanyCase {
    const char *name;
    std::function<void(CompanyEntry &)> change;
    QString errors;
};

// Without this, a failure would show the bytes of the function object and the string instead of
// the row's name.
void PrintTo(const CompanyCase &c, std::ostream *os)
{
    *os << c.name;
}

class CompanyChecks : public testing::TestWithParam<CompanyCase> {};

TEST_P(CompanyChecks, GathersMessagesInOrder)
{
    CompanyEntry e = validCompany();
    GetParam().change(e);
    EXPECT_EQ(CompanyDataErrors(e), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Table, CompanyChecks, testing::Values(
    CompanyCase{"valid", [](CompanyEntry &) {}, QString()},
    CompanyCase{"trimmed_texts_pass", [](CompanyEntry &e) {
        // Surrounding blanks are ignored for these three fields; the issuer of the card is treated
        // differently, as a separate test shows.
        e.identifier = QStringLiteral(" 121212121 ");
        e.city = QStringLiteral(" София ");
        e.postalCode = QStringLiteral(" 1000 ");
    }, QString()},
    CompanyCase{"egn_kind", [](CompanyEntry &e) {
        // The identifier keeps its nine digits, which is no valid ЕГН, so changing the kind alone
        // brings the error.
        e.kind = StoredIdentifier::Kind::Egn;
    }, QStringLiteral("Некоректно ЕГН; ")},
    CompanyCase{"lnch_kind", [](CompanyEntry &e) {
        e.kind = StoredIdentifier::Kind::Lnch;
        e.identifier = QStringLiteral("12345678a0");
    }, QStringLiteral("Некоректен ЛНЧ; ")},
    CompanyCase{"postal_code_three_digits", [](CompanyEntry &e) {
        e.postalCode = QStringLiteral("123");
    }, QStringLiteral("Невалиден пощенски код ; ")},
    CompanyCase{"postal_code_letter", [](CompanyEntry &e) {
        // Four characters, so the length is right and the letter alone is at fault.
        e.postalCode = QStringLiteral("12a4");
    }, QStringLiteral("Невалиден пощенски код ; ")},
    CompanyCase{"many_in_order", [](CompanyEntry &e) {
        // Breaks nearly every field at once to pin the order of the messages. It isn't the order
        // of the assignments: the card's date and issuer are reported before its number, which
        // comes last.
        e.identifier = QStringLiteral("121212122");
        e.name.clear();
        e.city = QStringLiteral("Sofia");
        e.municipality = QStringLiteral("Община 1");
        e.address.clear();
        e.person1.clear();
        e.person2 = QStringLiteral("P");
        // 26 letters are too many for this field, although each letter is allowed.
        e.person3 = QString(26, u'А');
        // Converts to the number 100 and has four characters, so it shows that neither a numeric
        // conversion nor a length check is enough: only digits pass.
        e.postalCode = QStringLiteral("+100");
        e.quality.clear();
        e.email = QStringLiteral("a@b");
        e.personId = QStringLiteral("7501020017");
        // With month 4 this is 31 April, a day that doesn't exist.
        e.cardDay = QStringLiteral("31");
        e.cardMonth = QStringLiteral("4");
        e.cardIssuer = QStringLiteral("МВР!");
        e.cardNumber = QStringLiteral("12345678");
    }, QStringLiteral("Некоректен БУЛСТАТ; Некоректно наименование на работодател; "
                      "Некоректно име на град/село; Некоректно име на община; Некоректен адрес; "
                      "Некоректно име; Некоректно презиме; Некоректна фамилия; "
                      "Невалиден пощенски код ; Качество на представляващ е некоректно; "
                      " Некоректен  email ; Некоректно ЕГН на представляващия ; "
                      "Некоректна дата на издаване на лична карта ; "
                      "Некоректнo поле \"Издадена от\"; Некоректен номер на лична карта;  ")},
    CompanyCase{"representative_lnch", [](CompanyEntry &e) {
        e.personLnch = true;
        e.personId = QStringLiteral("123456789");
    }, QStringLiteral("Некоректен ЛНЧ на представляващия; ")},
    CompanyCase{"card_nine_not_number", [](CompanyEntry &e) {
        // Nine characters that are no number. The message ends in one blank here, but in two when
        // the length is wrong, as in the next row, so the two cases must stay apart.
        e.cardNumber = QStringLiteral("12345678X");
    }, QStringLiteral("Некоректен номер на лична карта; ")},
    CompanyCase{"card_empty", [](CompanyEntry &e) {
        e.cardNumber.clear();
    }, QStringLiteral("Некоректен номер на лична карта;  ")}),
    [](const testing::TestParamInfo<CompanyCase> &info) { return std::string(info.param.name); });

TEST(CompanyChecksTest, TheIssuerIsCheckedUntrimmedAndItsOWordIsLatin)
{
    CompanyEntry e = validCompany();
    e.cardIssuer = QString(25, u'А');
    EXPECT_EQ(CompanyDataErrors(e), QString());
    // Makes 26 characters. Trimming would bring it back to the 25 that just passed, so the error
    // proves that the issuer is measured with its blanks.
    e.cardIssuer += u' ';
    const QString errors = CompanyDataErrors(e);
    // The Latin o looks the same as the Cyrillic о; adding it as a separate character keeps the
    // difference visible, and typing the word in Cyrillic would break the comparison.
    EXPECT_EQ(errors, QStringLiteral("Некоректн") + QChar(u'o') + QStringLiteral(" поле \"Издадена от\"; "));
}

// The lnch flag keeps its default, so the number is checked as an ЕГН and the middle name is
// required.
BearerEntry validBearer()
{
    BearerEntry e;
    e.name = QStringLiteral("Мария");
    e.midName = QStringLiteral("Иванова");
    e.famName = QStringLiteral("Петрова");
    e.egn = QStringLiteral("7501020018");
    e.cardNumber = QStringLiteral("123456789");
    e.cardDay = QStringLiteral("15");
    e.cardMonth = QStringLiteral("6");
    e.cardYear = QStringLiteral("2020");
    e.cardIssuer = QStringLiteral("МВР Варна");
    return e;
}

struct BearerCase {
    const char *name;
    std::function<void(BearerEntry &)> change;
    QString errors;
};

void PrintTo(const BearerCase &c, std::ostream *os)
{
    *os << c.name;
}

class BearerChecks : public testing::TestWithParam<BearerCase> {};

TEST_P(BearerChecks, GathersMessagesInOrder)
{
    BearerEntry e = validBearer();
    GetParam().change(e);
    // Passing the date in lets the rows for a card issued today and tomorrow hold on whatever day
    // the tests run.
    EXPECT_EQ(BearerDataErrors(e, QDate(2026, 3, 10)), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Table, BearerChecks, testing::Values(
    BearerCase{"valid", [](BearerEntry &) {}, QString()},
    BearerCase{"egn_needs_middle_name", [](BearerEntry &e) { e.midName.clear(); },
               QStringLiteral(" Грешка в поле \"презиме\"!")},
    BearerCase{"lnch_without_middle_name", [](BearerEntry &e) {
        // With this flag the middle name may be empty, and the ten digits below pass although they
        // need not form an ЕГН.
        e.lnch = true;
        e.midName.clear();
        e.egn = QStringLiteral("1234567890");
    }, QString()},
    BearerCase{"lnch_with_bad_middle_name", [](BearerEntry &e) {
        // Optional doesn't mean unchecked: a middle name that is given must still be valid, and
        // the Latin one below is refused with a message of its own.
        e.lnch = true;
        e.midName = QStringLiteral("Ivan");
        e.egn = QStringLiteral("123456789");
    }, QStringLiteral(" Грешка в поле \"презиме\" (въвеждането на \"презиме\" не е задължително)!"
                      " Грешка в поле ЛНЧ;")},
    BearerCase{"card_issued_today", [](BearerEntry &e) {
        // The same day as the fixed current date, so the limit is inclusive; the next row is one
        // day later and fails.
        e.cardDay = QStringLiteral("10");
        e.cardMonth = QStringLiteral("3");
        e.cardYear = QStringLiteral("2026");
    }, QString()},
    BearerCase{"card_issued_tomorrow", [](BearerEntry &e) {
        e.cardDay = QStringLiteral("11");
        e.cardMonth = QStringLiteral("3");
        e.cardYear = QStringLiteral("2026");
    }, QStringLiteral(" Датата на издаване на личната карта трябва да е по-ранна или равна на "
                      "текущата!")},
    BearerCase{"all_fields", [](BearerEntry &e) {
        // Pins the order and the uneven punctuation: messages here begin with a blank, and the
        // last two end without any mark. 30 February is reported as a wrong date only, with no
        // complaint about it being in the future.
        e.name.clear();
        e.midName = QStringLiteral("Ivan");
        e.famName = QStringLiteral("П1");
        e.egn = QStringLiteral("7501020017");
        e.cardNumber = QStringLiteral("12345678");
        e.cardDay = QStringLiteral("30");
        e.cardMonth = QStringLiteral("2");
        e.cardIssuer.clear();
    }, QStringLiteral(" Грешка в поле \"име\"! Грешка в поле \"презиме\"! Грешка в поле \"фамилия\"!"
                      " Грешка в поле \"ЕГН\"! Номера на л.к трябва да е 9 цифрен !"
                      " Грешка в поле \"дата на издаване\" Грешка в поле \"Издаден от\"")},
    BearerCase{"card_nine_not_number", [](BearerEntry &e) {
        // Nine characters with a blank inside, so the length passes and the number itself is
        // refused, with a different message from that for eight digits.
        e.cardNumber = QStringLiteral("1234 6789");
    }, QStringLiteral(" Грешка в поле ЛК №")}),
    [](const testing::TestParamInfo<BearerCase> &info) { return std::string(info.param.name); });

TEST(BearerChecksTest, TrimmedPutsEveryTextBackWithoutBlanks)
{
    BearerEntry e = validBearer();
    e.name = QStringLiteral("  Мария ");
    // Eleven characters with the blanks and nine without; after trimming the entry passes the
    // check for a nine-digit number.
    e.cardNumber = QStringLiteral(" 123456789 ");
    const BearerEntry t = e.trimmed();
    EXPECT_EQ(t.name, QStringLiteral("Мария"));
    EXPECT_EQ(t.cardNumber, QStringLiteral("123456789"));
    EXPECT_EQ(BearerDataErrors(t, QDate(2026, 3, 10)), QString());
}

const QDate s_today(2026, 3, 10);

// Wages for January 2026, paid on 25 February and filed on 26 February, all before the fixed
// current date. The pay setting keeps its default, under which the payment date is checked.
DatesEntry validDates()
{
    DatesEntry e;
    e.monthTo = QStringLiteral("1");
    e.yearTo = QStringLiteral("2026");
    e.dayPay = QStringLiteral("25");
    e.monthPay = QStringLiteral("2");
    e.yearPay = QStringLiteral("2026");
    e.dayFiled = QStringLiteral("26");
    e.monthFiled = QStringLiteral("2");
    e.yearFiled = QStringLiteral("2026");
    return e;
}

const QString s_badPayMonth = QStringLiteral(" Невалидна дата на възнаграждения;");
// The two blanks after възнагражденията belong to the expected text, and so do the uneven blanks
// at the ends of the other messages; evening them out would make the rows fail.
const QString s_payMonthLater = QStringLiteral(
    "Месецът и годината, за които се отнасят възнагражденията  трябва да са по-ранни или равни на "
    "текущия месец и година;");
const QString s_badPaid = QStringLiteral(" Невалидна дата на изплащане/начисляване;");
const QString s_paidLater = QStringLiteral(
    "Месецът и годината на изплащане/начисляване на възнагражденията трябва да са по-ранни или "
    "равни на текущия месец и година; ");
const QString s_paidBefore = QStringLiteral(
    "Месецът и годината на изплащане/начисляване на възнагражденията  трябва да са по-късни или "
    "равни на месеца и годината за който се отнасят възнагражденията; ");
const QString s_badFiled = QStringLiteral(" Невалидна дата на подаване ! ");
const QString s_filedBeforePaid = QStringLiteral(
    "Датата на подаване в ТД на НАП трябва да бъде по-голяма или равна на датата на "
    "начисление/изплащане.");
const QString s_filedLater = QStringLiteral(
    " Датата на подаване в ТД на НАП не може да бъде по-голяма от текущата дата.");

struct DatesCase {
    const char *name;
    std::function<void(DatesEntry &)> change;
    QString errors;
};

void PrintTo(const DatesCase &c, std::ostream *os)
{
    *os << c.name;
}

class DatesChecks : public testing::TestWithParam<DatesCase> {};

TEST_P(DatesChecks, ValidateDatesGathersInOrder)
{
    DatesEntry e = validDates();
    GetParam().change(e);
    EXPECT_EQ(ValidateDates(e, s_today), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Table, DatesChecks, testing::Values(
    DatesCase{"valid", [](DatesEntry &) {}, QString()},
    DatesCase{"pay_month_of_coming_year", [](DatesEntry &e) {
        // December 2026 lies after March 2026. The payment in February is also earlier than
        // December, but that second complaint is held back once the first is reported.
        e.monthTo = QStringLiteral("12");
        e.yearTo = QStringLiteral("2026");
    }, s_payMonthLater},
    DatesCase{"pay_month_invalid_is_not_compared", [](DatesEntry &e) {
        // Not a number, so there is no month to compare, and the payment date raises no complaint
        // about coming too early.
        e.yearTo = QStringLiteral("20x6");
    }, s_badPayMonth},
    DatesCase{"paid_in_a_later_month", [](DatesEntry &e) {
        // Paid on 25 April, after the current month, and filed on 1 March, before the payment.
        // Both complaints appear, so this filing check doesn't depend on an earlier success.
        e.monthPay = QStringLiteral("4");
        e.dayFiled = QStringLiteral("1");
        e.monthFiled = QStringLiteral("3");
    }, s_paidLater + s_filedBeforePaid},
    DatesCase{"paid_before_the_pay_month", [](DatesEntry &e) {
        e.monthTo = QStringLiteral("2");
        e.monthPay = QStringLiteral("1");
    }, s_paidBefore},
    DatesCase{"paid_before_pay_month_after_earlier_message", [](DatesEntry &e) {
        // April is later than March, so the first message comes and the payment in March isn't
        // also reported as too early. Payment and filing fall on the same day, 1 March, which is
        // allowed.
        e.monthTo = QStringLiteral("4");
        e.monthPay = QStringLiteral("3");
        e.dayPay = QStringLiteral("1");
        e.monthFiled = QStringLiteral("3");
        e.dayFiled = QStringLiteral("1");
    }, s_payMonthLater},
    DatesCase{"paid_date_invalid", [](DatesEntry &e) {
        e.dayPay = QStringLiteral("31");
        e.monthPay = QStringLiteral("2");
    }, s_badPaid},
    DatesCase{"not_accrued_skips_the_pay_date", [](DatesEntry &e) {
        // The empty payment date is neither checked nor compared, so filing on 1 January is
        // accepted.
        e.pay = DatesEntry::Pay::NotAccrued;
        e.dayPay.clear();
        e.yearPay.clear();
        e.dayFiled = QStringLiteral("1");
        e.monthFiled = QStringLiteral("1");
    }, QString()},
    DatesCase{"filed_before_paid", [](DatesEntry &e) {
        // One day before the payment on the 25th; on the 25th itself it would pass, as equal dates
        // are allowed.
        e.dayFiled = QStringLiteral("24");
    }, s_filedBeforePaid},
    DatesCase{"filed_tomorrow", [](DatesEntry &e) {
        e.dayFiled = QStringLiteral("11");
        e.monthFiled = QStringLiteral("3");
    }, s_filedLater},
    DatesCase{"filed_invalid_checked_with_invalid_pay_date", [](DatesEntry &e) {
        e.pay = DatesEntry::Pay::Accrued;
        e.yearPay.clear();
        e.dayFiled.clear();
    }, s_badPaid + s_badFiled},
    DatesCase{"filed_tomorrow_with_invalid_pay_date", [](DatesEntry &e) {
        // Without a valid payment date there is nothing to compare the filing with, but the
        // comparison with the current date still runs: 11 March is after 10 March.
        e.yearPay.clear();
        e.dayFiled = QStringLiteral("11");
        e.monthFiled = QStringLiteral("3");
    }, s_badPaid + s_filedLater}),
    [](const testing::TestParamInfo<DatesCase> &info) { return std::string(info.param.name); });

} // namespace
