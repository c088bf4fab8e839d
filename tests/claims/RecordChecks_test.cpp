/*
 * Checks ValidateRecord, which turns the typed fields of a RecordEntry into a record of 23 fields
 * and one string of gathered messages. certificateEntry and entryForTab build entries that pass; a
 * test then changes a few fields and compares the result. The table of cases compares the whole
 * message string, so wording, blanks and order all count. The check function of the fixture reads
 * the settings anew on each call and supplies a fixed clock, which keeps the date rules
 * repeatable.
 */
#include <functional>

#include "ClaimsFixtures.h"
#include "ClaimsSettings.h"
#include "RecordChecks.h"
#include "RecordingMessageSink.h"

namespace {

// Characters 5 to 8 of the IBAN equal the first four of the BIC. The two must be changed together,
// or the compatibility check reports them.
const QString s_iban = QStringLiteral("BG80BNBG96611020345678");
const QString s_bic = QStringLiteral("BNBGBGSF");

// The valid starting point for tab 1: certificate key parts, both dates and a declared account are
// filled in. Dates lie on 1 and 15 March 2026, the first of them before the fixed today of 20
// March.
RecordEntry certificateEntry()
{
    RecordEntry e;
    e.tab = 1;
    e.personId = QStringLiteral("7501020018");
    e.firstName = QStringLiteral("Иван");
    e.middleName = QStringLiteral("Петров");
    e.familyName = QStringLiteral("Иванов");
    e.attachmentCount = QStringLiteral("2");
    e.attachmentCodes = QStringLiteral("01;03;");
    e.series = QStringLiteral("A");
    e.year = QStringLiteral("2009");
    e.number = QStringLiteral("77");
    e.leaveDay = QStringLiteral("1");
    e.leaveMonth = QStringLiteral("3");
    e.leaveYear = QStringLiteral("2026");
    e.returnDay = QStringLiteral("15");
    e.returnMonth = QStringLiteral("3");
    e.returnYear = QStringLiteral("2026");
    e.accountDeclared = true;
    e.bic = s_bic;
    e.iban = s_iban;
    return e;
}

// Derives a valid entry for the given tab from the certificate entry, taking away what that tab
// does not use. Attachment count and codes stay filled in on all tabs, which lets the tests show
// where the codes are dropped.
RecordEntry entryForTab(int tab)
{
    RecordEntry e = certificateEntry();
    e.tab = tab;
    if (tab != 1) {
        e.series.clear();
        e.year.clear();
        e.number.clear();
        for (QString *t : {&e.leaveDay, &e.leaveMonth, &e.leaveYear, &e.returnDay, &e.returnMonth,
                           &e.returnYear})
            t->clear();
    }
    if (tab == 2)
        e.documentKind = QStringLiteral("1");
    // Tab 3 keeps no account data: an IBAN left here without a declared account could bring in
    // messages of its own.
    if (tab == 3) {
        e.accountDeclared = false;
        e.bic.clear();
        e.iban.clear();
    }
    if (tab == 4)
        e.documentKind = QStringLiteral("2");
    return e;
}

class RecordChecksTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=121212121\r\n"));
    }
    // Building the settings on every call means that a test can rewrite the ini between calls and
    // have the new values apply.
    RecordCheckResult check(const RecordEntry &e)
    {
        ClaimsSettings settings(folder());
        return ValidateRecord(e, settings, m_clock);
    }

    RecordingMessageSink m_sink;
    // This is today for the date checks: a first day of 20 March 2026 or earlier is not in the
    // future, 21 March is.
    FixedClock m_clock{QDateTime(QDate(2026, 3, 20), QTime(10, 0))};
};

TEST_F(RecordChecksTest, AcceptedCertificateRecord)
{
    const RecordCheckResult r = check(certificateEntry());
    EXPECT_EQ(r.errors, QString());
    // Field 10 joins series, year and the number padded to seven places: A, 2009 and 0000077.
    // Field 23, the export stamp, is empty in a record that has just been checked.
    const char *expected[23] = {"121212121", "0", "", "7501020018", "0", "Иван", "Петров", "Иванов",
                                "0", "A20090000077", "1", "3", "2026", "15", "3", "2026", "2",
                                "01;03;", "0", "BNBGBGSF", "BG80BNBG96611020345678", "ZUVWIN", ""};
    // field counts from 1 and the array from 0, hence n - 1.
    for (int n = 1; n <= 23; ++n)
        EXPECT_EQ(r.record.field(n), QString::fromUtf8(expected[n - 1])) << "Field" << n;
}

TEST_F(RecordChecksTest, FixedValuesOfEachTab)
{
    // On tab 3 the kind comes out as 3 although the entry leaves it empty, the typed codes are
    // dropped, and the account flag is 2. The empty dates of these tabs are stored as 0, not as
    // empty text.
    struct Case {
        int tab;
        const char *kind, *dates, *codes, *account, *bic;
    } cases[] = {
        {2, "1", "0", "01;03;", "0", "BNBGBGSF"},
        {3, "3", "0", "", "2", ""},
        {4, "2", "0", "01;03;", "0", "BNBGBGSF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        const RecordCheckResult r = check(entryForTab(c.tab));
        EXPECT_EQ(r.errors, QString());
        EXPECT_EQ(r.record[RecordField::DocumentKind], QString::fromLatin1(c.kind));
        EXPECT_EQ(r.record[RecordField::CertificateKey], QString());
        for (int n = 11; n <= 16; ++n)
            EXPECT_EQ(r.record.field(n), QString::fromLatin1(c.dates));
        EXPECT_EQ(r.record[RecordField::AttachmentCodes], QString::fromLatin1(c.codes));
        EXPECT_EQ(r.record[RecordField::AccountFlag], QString::fromLatin1(c.account));
        EXPECT_EQ(r.record[RecordField::Bic], QString::fromLatin1(c.bic));
        EXPECT_EQ(r.record[RecordField::Marker], QStringLiteral("ZUVWIN"));
    }
}

// A single deviation from a valid entry: change edits the entry of the given tab, and errors is
// the complete string expected afterwards, empty when the entry must still pass.
struct RecordCase {
    const char *name;
    int tab;
    std::function<void(RecordEntry &)> change;
    QString errors;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecordCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RecordCase &c, std::ostream *os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one inherited through RecordChecksTest.
class RecordCheckMessages : public RecordChecksTest, public testing::WithParamInterface<RecordCase>
{
};

TEST_P(RecordCheckMessages, GatheredText)
{
    RecordEntry e = entryForTab(GetParam().tab);
    GetParam().change(e);
    const RecordCheckResult r = check(e);
    EXPECT_EQ(r.errors, GetParam().errors);
    // Only an accepted record is held to this rule: its fields go into comma-separated lines,
    // where a comma in a bare column or a quote would break the columns.
    for (const QString &value : r.record.fields) {
        if (r.ok()) {
            EXPECT_FALSE(value.contains(u',') || value.contains(u'"')) << value.toStdString();
        }
    }
}

// Year and number go through separate checks. 2005 has the right form and is refused once for its
// value; 20090 draws the year message and the one for the whole certificate; 20a9 draws the year
// message twice before that. An eight-digit number does not fit the seven places of the key and
// draws only the message for the whole certificate, while an empty number passes.
INSTANTIATE_TEST_SUITE_P(Table, RecordCheckMessages, testing::Values(
    RecordCase{"person_then_name_then_series", 1, [](RecordEntry &e) {
        // The last digit of a valid EGN is its check digit. The weighted sum here is 63, and 63
        // mod 11 is 8, so an ending of 7 fails. The messages follow the order person, name,
        // series.
        e.personId = QStringLiteral("7501020017");
        e.firstName.clear();
        e.series = QStringLiteral("Б");
    }, QStringLiteral("Некоректен ЕГН;Некоректно име; Некоректна серия на БЛ (допуска се само "
                      "латиница); Некоректен БЛ; ")},
    RecordCase{"lnch_nine_digits_tab1", 1, [](RecordEntry &e) {
        // Nine digits are one too few; the cases on tab 2 below pass this check with ten.
        e.personLnch = true;
        e.personId = QStringLiteral("123456789");
    }, QStringLiteral("Некоректен ЛНЧ;")},
    RecordCase{"lnch_nine_digits_tab3", 3, [](RecordEntry &e) {
        e.personLnch = true;
        e.personId = QStringLiteral("123456789");
    }, QStringLiteral("Некоректен ЛНЧ;")},
    RecordCase{"lnch_empty_middle_name", 2, [](RecordEntry &e) {
        // An empty middle name is accepted with an LNCH, while the next case refuses it for an
        // EGN.
        e.personLnch = true;
        e.personId = QStringLiteral("1234567890");
        e.middleName.clear();
    }, QString()},
    RecordCase{"egn_empty_middle_name", 2, [](RecordEntry &e) { e.middleName.clear(); },
               QStringLiteral("Некоректно презиме; ")},
    RecordCase{"lnch_bad_middle_name", 2, [](RecordEntry &e) {
        // Optional does not mean unchecked: a middle name that is filled in must still be valid,
        // and Latin letters are refused. The message says that the field may be left empty.
        e.personLnch = true;
        e.personId = QStringLiteral("1234567890");
        e.middleName = QStringLiteral("Ivan");
    }, QStringLiteral("Некоректно презиме (въвеждането му не е задължително); ")},
    RecordCase{"family_name_latin_a_in_message", 3, [](RecordEntry &e) { e.familyName.clear(); },
               QStringLiteral("Некоректн") + QChar(u'a') + QStringLiteral(" фамилия; ")},
    RecordCase{"count_empty_passes_tab1", 1, [](RecordEntry &e) {
        // With an empty count on tab 1 the codes are not checked either, so x passes. Tab 2
        // refuses an empty count.
        e.attachmentCount.clear();
        e.attachmentCodes = QStringLiteral("x");
    }, QString()},
    RecordCase{"count_empty_refused_tab2", 2, [](RecordEntry &e) { e.attachmentCount.clear(); },
               QStringLiteral("Некоректен брой приложения; ")},
    RecordCase{"count_three_digits", 3, [](RecordEntry &e) { e.attachmentCount = QStringLiteral("100"); },
               QStringLiteral("Некоректен брой приложения; ")},
    RecordCase{"count_with_sign", 1, [](RecordEntry &e) { e.attachmentCount = QStringLiteral("+1"); },
               QStringLiteral("Некоректен брой приложения; ")},
    RecordCase{"codes_with_comma", 1, [](RecordEntry &e) { e.attachmentCodes = QStringLiteral("01,03;"); },
               QStringLiteral("Некоректни кодове на приложенията; ")},
    RecordCase{"codes_without_final_semicolon", 2, [](RecordEntry &e) { e.attachmentCodes = QStringLiteral("01;03"); },
               QStringLiteral("Некоректни кодове на приложенията; ")},
    RecordCase{"codes_ignored_on_declaration", 3, [](RecordEntry &e) { e.attachmentCodes = QStringLiteral("x,y"); },
               QString()},
    RecordCase{"year_not_a_number_reported_twice", 1, [](RecordEntry &e) { e.year = QStringLiteral("20a9"); },
               QStringLiteral("Некоректна година на БЛ; Некоректна година на БЛ; Некоректен БЛ; ")},
    RecordCase{"year_2005_once", 1, [](RecordEntry &e) { e.year = QStringLiteral("2005"); },
               QStringLiteral("Некоректна година на БЛ; ")},
    RecordCase{"year_five_digits", 1, [](RecordEntry &e) { e.year = QStringLiteral("20090"); },
               QStringLiteral("Некоректна година на БЛ; Некоректен БЛ; ")},
    RecordCase{"number_not_a_number", 1, [](RecordEntry &e) { e.number = QStringLiteral("7a"); },
               QStringLiteral("Некоректен номер БЛ; Некоректен БЛ; ")},
    RecordCase{"number_eight_digits", 1, [](RecordEntry &e) { e.number = QStringLiteral("12345678"); },
               QStringLiteral("Некоректен БЛ; ")},
    RecordCase{"number_empty_not_checked", 1, [](RecordEntry &e) { e.number.clear(); }, QString()},
    RecordCase{"tab4_certificate_checks_come_first", 4, [](RecordEntry &e) {
        // Kind 0 on tab 4 is a certificate, so its series, number and year are checked too. Their
        // messages come before the one for the name, whereas on tab 1 the name comes first.
        e.documentKind = QStringLiteral("0");
        e.series = QStringLiteral("1");
        e.year = QStringLiteral("2005");
        e.number = QStringLiteral("5");
        e.firstName.clear();
    }, QStringLiteral("Некоректна серия на БЛ (допуска се само латиница); Некоректен БЛ; "
                      "Некоректна година на БЛ; Некоректно име; ")},
    RecordCase{"first_day_2006", 1, [](RecordEntry &e) {
        // One day before the earliest date allowed. The return date stays in 2026, so no second
        // message is added.
        e.leaveDay = QStringLiteral("31");
        e.leaveMonth = QStringLiteral("12");
        e.leaveYear = QStringLiteral("2006");
    }, QStringLiteral(" Началната дата трябва да е по-голяма или равна на \"01.01.2007\";")},
    RecordCase{"first_day_after_today", 1, [](RecordEntry &e) {
        // The return day moves to the 25th so that it still follows the first day; otherwise the
        // order message would appear as well.
        e.leaveDay = QStringLiteral("21");
        e.returnDay = QStringLiteral("25");
    }, QStringLiteral(" Датата на началото на болничния лист трябва да е по-ранна или равня на "
                      "текущата; ")},
    RecordCase{"return_equals_first_day", 1, [](RecordEntry &e) { e.returnDay = QStringLiteral("1"); },
               QStringLiteral("Крайната дата трябва да е по-голяма от началната дата;")},
    RecordCase{"invalid_first_day_no_comparison", 1, [](RecordEntry &e) {
        // 31 February is no date. The first day is then not compared with the return day, so a
        // single message remains.
        e.leaveDay = QStringLiteral("31");
        e.leaveMonth = QStringLiteral("2");
    }, QStringLiteral(" Некоректна начална дата; ")},
    RecordCase{"invalid_return_day", 1, [](RecordEntry &e) { e.returnYear = QStringLiteral("2051"); },
               QStringLiteral("Некоректна крайна дата;")},
    RecordCase{"bic_incompatible", 2, [](RecordEntry &e) { e.bic = QStringLiteral("UBBSBGSF"); },
               QStringLiteral(" Несъвместими IBAN и BIC; ")},
    RecordCase{"bic_seven_characters", 2, [](RecordEntry &e) { e.bic = QStringLiteral("BNBGBGS"); },
               QStringLiteral(" Непопълнени полета IBAN и BIC;")},
    RecordCase{"bic_with_comma", 1, [](RecordEntry &e) { e.bic = QStringLiteral("BNBGB,SF"); },
               QStringLiteral(" Непопълнени полета IBAN и BIC;")},
    RecordCase{"iban_type_not_allowed", 1, [](RecordEntry &e) {
        // The thirteenth character changes from 1 to 8 while the check digits stay, so both the
        // IBAN check and the account type check report it.
        e.iban = QStringLiteral("BG80BNBG96618020345678");
    }, QStringLiteral("Некоректен IBAN;Този IBAN  не се допуска !;")},
    RecordCase{"account_declared_before_with_iban_tab1", 1, [](RecordEntry &e) {
        // The account is marked as declared earlier, so a filled IBAN field draws the request to
        // delete it. Tab 1 reports the account type even then.
        e.accountDeclared = false;
        e.iban = QStringLiteral("BG80BNBG96618020345678");
    }, QStringLiteral(" Избрали сте опция .:: има декларирана сметка ::. ! Изтрийте IBAN от полето "
                      "или изберете опция .:: декларира сметка ::.Този IBAN  не се допуска !;")},
    RecordCase{"account_declared_before_with_iban_tab4", 4, [](RecordEntry &e) {
        // The same input on tab 4 stops at the request to delete the IBAN; the account type is not
        // reported.
        e.accountDeclared = false;
        e.iban = QStringLiteral("BG80BNBG96618020345678");
    }, QStringLiteral(" Избрали сте опция .:: има декларирана сметка ::. ! Изтрийте IBAN от полето "
                      "или изберете опция .:: декларира сметка ::.")},
    RecordCase{"tab4_order_a5_before_a4_only_when_declared", 4, [](RecordEntry &e) {
        // With a declared account tab 4 does report the type, last of all, after the IBAN and the
        // BIC that is too short.
        e.iban = QStringLiteral("BG80BNBG96618020345678");
        e.bic = QStringLiteral("BNBG");
    }, QStringLiteral("Некоректен IBAN; Непопълнени полета IBAN и BIC;Този IBAN  не се допуска !;")},
    RecordCase{"empty_account_declared_before", 2, [](RecordEntry &e) {
        // Without a new declaration and without an IBAN, what was typed as BIC is not checked.
        e.accountDeclared = false;
        e.iban.clear();
        e.bic = QStringLiteral("typed");
    }, QString()}),
    [](const testing::TestParamInfo<RecordCase> &info) { return std::string(info.param.name); });

TEST_F(RecordChecksTest, TrimsTabsOneToThreeOnly)
{
    RecordEntry e = entryForTab(2);
    e.firstName = QStringLiteral("  Иван ");
    e.iban = QStringLiteral(" ") + s_iban;
    RecordCheckResult r = check(e);
    // check takes the entry by const reference, so the trimmed text has to be read from the copy
    // in the result, not from e.
    EXPECT_EQ(r.entry.firstName, QStringLiteral("Иван"));
    EXPECT_EQ(r.errors, QString());
    EXPECT_EQ(r.record[RecordField::FirstName], QStringLiteral("Иван"));
    // e still holds the blanks typed above, so the same values now go through tab 4.
    e.tab = 4;
    e.documentKind = QStringLiteral("1");
    r = check(e);
    EXPECT_EQ(r.entry.firstName, QStringLiteral("  Иван "));
    // Untrimmed on tab 4: the blanks stay in the name, and characters 5-8 of the
    // IBAN field as typed no longer match the BIC.
    EXPECT_EQ(r.errors, QStringLiteral(" Несъвместими IBAN и BIC; "));
    // The record is filled in even though errors were found, so callers have to look at the errors
    // before using it.
    EXPECT_EQ(r.record[RecordField::FirstName], QStringLiteral("  Иван "));
}

TEST_F(RecordChecksTest, FundMemberChecks)
{
    // Replaces the ini from SetUp: the employer number now has 11 digits, and the fund flag is on,
    // which makes the member checks apply.
    writeIni(QStringLiteral("[DataEmployer]\r\nBUL/EGN/PNF=75010200180\r\n[KASA]\r\nFLAG=1\r\n"));
    RecordEntry e = entryForTab(3);
    e.memberKind = StoredIdentifier::Kind::Egn;
    e.memberId = QStringLiteral("7501020018");
    RecordCheckResult r = check(e);
    // The stored form adds a digit for the kind: the ten digits of an EGN plus 0 give exactly the
    // employer number, hence the message.
    EXPECT_EQ(r.errors, QStringLiteral("БУЛСТАТ/ЕГН/ЛНЧ съвпада с този на Осигурителната Каса!"));
    EXPECT_EQ(r.record[RecordField::Fund], QStringLiteral("1"));
    e.memberKind = StoredIdentifier::Kind::Lnch;
    r = check(e);
    EXPECT_EQ(r.errors, QString());
    // As an LNCH the same ten digits end in 2, so the stored value differs from the employer
    // number and the record passes.
    EXPECT_EQ(r.record[RecordField::FundMember], QStringLiteral("75010200182"));
    e.memberKind = StoredIdentifier::Kind::Bulstat;
    e.memberId = QStringLiteral("121212122");
    r = check(e);
    EXPECT_EQ(r.errors, QStringLiteral("Некоректен БУЛСАТАТ на член на осигурителна каса; "));
    // A number that fails its check is not stored; the field stays empty.
    EXPECT_EQ(r.record[RecordField::FundMember], QString());
}

TEST_F(RecordChecksTest, IbanCharacterBoxComesFromTheIbanCheck)
{
    RecordEntry e = certificateEntry();
    e.iban = QStringLiteral("BG80bnbg96611020345678");
    const RecordCheckResult r = check(e);
    // Lower-case letters cause one box of their own at once, in addition to the message gathered
    // in the result.
    EXPECT_EQ(m_sink.texts().size(), 1);
    EXPECT_TRUE(r.errors.startsWith(QStringLiteral("Некоректен IBAN;")));
}

TEST(IbanAccountType, ThirteenthCharacter)
{
    EXPECT_TRUE(IsIbanAccountTypeAllowed(QString()));
    // Twelve characters: there is no thirteenth to judge yet, so a partly typed IBAN is allowed,
    // as is an empty one.
    EXPECT_TRUE(IsIbanAccountTypeAllowed(QStringLiteral("BG80BNBG9661")));
    // The check needs no full IBAN: it refuses a 3 as soon as the thirteenth character is there. 8
    // and 9 are refused too, 1 is allowed.
    EXPECT_FALSE(IsIbanAccountTypeAllowed(QStringLiteral("BG80BNBG96613")));
    EXPECT_FALSE(IsIbanAccountTypeAllowed(QStringLiteral("BG80BNBG96618020345678")));
    EXPECT_FALSE(IsIbanAccountTypeAllowed(QStringLiteral("BG80BNBG96619020345678")));
    EXPECT_TRUE(IsIbanAccountTypeAllowed(QStringLiteral("BG80BNBG96611020345678")));
}

} // namespace
