/*
 * Checks the steps behind entering a notification: splitting and joining names, choosing the
 * classifier year, checking the input, filling a new dolmUv62 row from a payroll row, and linking
 * the two. The first four work on plain values and run mostly from tables of cases. The others use
 * Uv62RowTest, where openRow stores a payroll row of March 2009 and opens row on it. The tests
 * that fill a notification then open uv62 on the same database before calling AppendUv62ForRow,
 * which leaves it in insert state for the caller to post.
 */
#include "Uv62Entry.h"

#include <QDate>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "EDatabaseError.h"
#include "FirmFolderFixture.h"
#include "MonthLock.h"
#include "PayrollRowBuilder.h"
#include "QStringPrinter.h"

namespace {

struct NamesCase {
    const char16_t *ime;
    const char16_t *first;
    const char16_t *sur;
    const char16_t *family;
};

class SplitUv62NamesTest : public testing::TestWithParam<NamesCase>
{
};

// Spaces and tabs in any number separate the parts, and leading blanks produce no empty first
// part. A missing part stays empty and a fourth is dropped: "  Иван \t  Петров   Иванов  Стоянов "
// gives Иван, Петров and Иванов.
TEST_P(SplitUv62NamesTest, GivesTheFirstThreePartsAtRunsOfBlanks)
{
    const NamesCase &c = GetParam();
    const TUv62Names names = SplitUv62Names(QString::fromUtf16(c.ime));
    EXPECT_EQ(names.FirstName, QString::fromUtf16(c.first));
    EXPECT_EQ(names.SurName, QString::fromUtf16(c.sur));
    EXPECT_EQ(names.Family, QString::fromUtf16(c.family));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SplitUv62NamesTest,
    testing::Values(NamesCase{u"Иван Петров Иванов", u"Иван", u"Петров", u"Иванов"},
                    NamesCase{u"Иван Петров", u"Иван", u"Петров", u""},
                    NamesCase{u"  Иван \t  Петров   Иванов  Стоянов ", u"Иван", u"Петров", u"Иванов"},
                    NamesCase{u"", u"", u"", u""}));

// Each part is trimmed and an empty one adds no separator, so a missing middle name leaves one
// blank between the others and not two.
TEST(JoinUv62NamesTest, SkipsEmptyParts)
{
    EXPECT_EQ(JoinUv62Names(QStringLiteral("Иван"), QString(), QStringLiteral(" Петров ")),
              QStringLiteral("Иван Петров"));
    EXPECT_EQ(JoinUv62Names(QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")), QStringLiteral("А Б В"));
}

// A default-made QDate is invalid and stands for a date that is not set.
struct YearCase {
    QDate dateEnd;
    QDate dogSrok;
    QDate dogDate;
    int year;
};

class Uv62ClassifierYearTest : public testing::TestWithParam<YearCase>
{
};

// The dates are tried in the order end, term, contract date, and the first one set decides. The
// boundary lies between 23 December 2008, which gives 2008, and 24 December 2008, which already
// gives 2009. With no date at all the result is 2009.
TEST_P(Uv62ClassifierYearTest, TakesTheFirstDateSetAroundTheBoundary)
{
    const YearCase &c = GetParam();
    EXPECT_EQ(Uv62ClassifierYear(c.dateEnd, c.dogSrok, c.dogDate), c.year);
    // Ties the year to the classifier: 2008 itself still uses the older one, and 2009 the NKID
    // 2008.
    EXPECT_EQ(Uv62UsesNkid2008(c.year), c.year > 2008);
}

// The fourth case has an end in January 2008 and later dates of 2010, and the end wins with 2008.
// In the fifth the term wins over the contract date. The last shows that earlier dates still give
// 2008, not their own year.
INSTANTIATE_TEST_SUITE_P(
    Dates, Uv62ClassifierYearTest,
    testing::Values(YearCase{{}, {}, QDate(2008, 12, 23), 2008}, YearCase{{}, {}, QDate(2008, 12, 24), 2009},
                    YearCase{{}, {}, {}, 2009}, YearCase{QDate(2008, 1, 1), QDate(2010, 1, 1), QDate(2010, 1, 1), 2008},
                    YearCase{{}, QDate(2008, 12, 23), QDate(2010, 1, 1), 2008},
                    YearCase{QDate(1899, 12, 30), {}, QDate(2007, 5, 1), 2008}));

// Builds input that passes every check for the type asked for, so a case has to spoil only what it
// tests. The number "12/2009" is fine here: these checks do not ask for an integer.
TUv62Input validInput(int tipDoc)
{
    TUv62Input input;
    input.EGN = QStringLiteral("7501011234");
    input.FirstName = QStringLiteral("Иван");
    input.SurName = QStringLiteral("Петров");
    input.Family = QStringLiteral("Иванов");
    input.DogNomer = QStringLiteral("12/2009");
    input.DogDate = QDate(2009, 2, 3);
    input.TipDoc = tipDoc;
    input.ID_NKPD = QStringLiteral("24110001");
    input.ID_NKID = QStringLiteral("6920");
    // Type 3 is refused without an end date, so only that type gets one; the others are accepted
    // with it unset.
    input.DateEnd = tipDoc == 3 ? QDate(2009, 6, 30) : QDate();
    return input;
}

// change is called without a test for emptiness, so each case must give a function, even one that
// does nothing. control is not compared when text is nullptr.
struct CheckCase {
    const char *name;
    int tipDoc;
    std::function<void(TUv62Input &)> change;
    TUv62Control control;
    const char16_t *text; // nullptr: accepted
};

class CheckUv62InputTest : public testing::TestWithParam<CheckCase>
{
};

const QString charactersText = QStringLiteral(
    "съдържа кавички, запетая, нов ред или знак извън кодовата таблица Windows-1251, които файлът с "
    "уведомления не допуска.");

// CheckUv62Input reports one failure at most, so a case with two faults shows which check comes
// first.
TEST_P(CheckUv62InputTest, GivesTheFirstFailureWithItsControl)
{
    const CheckCase &c = GetParam();
    TUv62Input input = validInput(c.tipDoc);
    c.change(input);
    const std::optional<TUv62InputError> error = CheckUv62Input(input);
    if (!c.text) {
        // The streamed text is evaluated only when the expectation fails, that is, when error
        // holds a value. An accepted input therefore does not read the empty optional.
        EXPECT_FALSE(error) << error->Text.toStdString();
        return;
    }
    // Has to stop the test, because the next two lines read through the optional.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Control, c.control);
    EXPECT_EQ(error->Text, QString::fromUtf16(c.text));
}

using C = TUv62Control;
// The cases that remove two values fix the order of the checks: EGN, first name, family, contract
// date, NKPD, NKID. For example, noFamily also clears the date but expects the message about the
// family. The two codes are required for types 0 and 1 but not for 2 and 3, and only type 3 needs
// an end date. An EGN of blanks counts as missing. The last five cases put a quote, a comma, a
// line break or Greek letters into one field each, and the message names that field.
INSTANTIATE_TEST_SUITE_P(
    Checks, CheckUv62InputTest,
    testing::Values(
        CheckCase{"valid", 1, [](TUv62Input &) {}, C::EGN, nullptr},
        CheckCase{"blankEgn", 1, [](TUv62Input &i) { i.EGN = QStringLiteral("  "); i.FirstName.clear(); }, C::EGN,
                  u"Не е задедано ЕГН/ЛНЧ"},
        CheckCase{"noFirstName", 1, [](TUv62Input &i) { i.FirstName.clear(); i.Family.clear(); }, C::FirstName,
                  u"Не е задедано първото име"},
        CheckCase{"noFamily", 1, [](TUv62Input &i) { i.Family.clear(); i.DogDate = {}; }, C::Family,
                  u"Не е задедана фамилия"},
        CheckCase{"noDogDate", 1, [](TUv62Input &i) { i.DogDate = {}; i.ID_NKPD.clear(); }, C::DogDate,
                  u"Не е зададена дата на сключване"},
        CheckCase{"noNkpd", 0, [](TUv62Input &i) { i.ID_NKPD.clear(); i.ID_NKID.clear(); }, C::NKPD,
                  u"Не е зададен код по НКПД"},
        CheckCase{"noNkid", 1, [](TUv62Input &i) { i.ID_NKID.clear(); }, C::NKID, u"Не е зададен код по НКИД"},
        CheckCase{"agreementWithoutCodes", 2, [](TUv62Input &i) { i.ID_NKPD.clear(); i.ID_NKID.clear(); }, C::EGN,
                  nullptr},
        CheckCase{"terminationWithoutCodes", 3, [](TUv62Input &i) { i.ID_NKPD.clear(); i.ID_NKID.clear(); }, C::EGN,
                  nullptr},
        CheckCase{"terminationWithoutEnd", 3, [](TUv62Input &i) { i.DateEnd = {}; }, C::DateEnd,
                  u"Не е задедена дата на прекратяване"},
        CheckCase{"quoteInEgn", 1, [](TUv62Input &i) { i.EGN = QStringLiteral("750\"1"); }, C::EGN,
                  u"Полето \"ЕГН/ЛНЧ\" съдържа кавички, запетая, нов ред или знак извън кодовата таблица "
                  u"Windows-1251, които файлът с уведомления не допуска."},
        CheckCase{"commaInFirstName", 1, [](TUv62Input &i) { i.FirstName = QStringLiteral("Иван,"); }, C::FirstName,
                  u"Полето \"Име\" съдържа кавички, запетая, нов ред или знак извън кодовата таблица "
                  u"Windows-1251, които файлът с уведомления не допуска."},
        CheckCase{"lineBreakInSurName", 1, [](TUv62Input &i) { i.SurName = QStringLiteral("Пе\nтров"); },
                  C::SurName,
                  u"Полето \"Презиме\" съдържа кавички, запетая, нов ред или знак извън кодовата таблица "
                  u"Windows-1251, които файлът с уведомления не допуска."},
        CheckCase{"greekInFamily", 1, [](TUv62Input &i) { i.Family = QStringLiteral("Παπα"); }, C::Family,
                  u"Полето \"Фамилия\" съдържа кавички, запетая, нов ред или знак извън кодовата таблица "
                  u"Windows-1251, които файлът с уведомления не допуска."},
        CheckCase{"commaInNumber", 1, [](TUv62Input &i) { i.DogNomer = QStringLiteral("1,2"); }, C::DogNomer,
                  u"Полето \"Договор №\" съдържа кавички, запетая, нов ред или знак извън кодовата таблица "
                  u"Windows-1251, които файлът с уведомления не допуска."}),
    [](const testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

class Uv62RowTest : public FirmFolderFixture
{
protected:
    // Adds a posted contract notification whose person, wage, activity and occupation are fixed.
    // Only the ground varies, so a test can recognise it after a copy. SurName and Izprateno are
    // left out of the insert.
    int addNotification(int dogOsnov)
    {
        db().exec(QStringLiteral("insert into dolmUv62 (KodKor, TipDoc, IsLn4, EGN, FirstName, Family, DogOsnov, "
                                 "DogDate, DogVuznagr, ID_NKPD, ImeDluj, ID_NKID, ImeDeinost) "
                                 "values (0, 1, 0, '7501011234', 'Иван', 'Петров', ?, '2009-02-03', 900, "
                                 "'24110001', 'Счетоводител', '6920', 'Счетоводство')"),
                  {dogOsnov});
        // The newest row has the highest ID, which makes this the ID of the insert above.
        return db().scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    }
    // The payroll row of March 2009, linked to the notification.
    void openRow(int uv62, const QString &nkid = QStringLiteral("4110"))
    {
        // The person, the wage 1234.5 and the activity 4110 differ from the 7501011234, 900 and
        // 6920 of addNotification, so an assertion shows which source a value came from. The name
        // has a doubled blank and a fourth part to exercise the splitting. An empty nkid is stored
        // as null.
        PayrollRowBuilder(QDate(2009, 3, 1), 1)
            .ime(QStringLiteral("Мария  Петрова Иванова Стоянова"))
            .egn(QStringLiteral("8001011234"))
            .vuznagr(1234.5)
            .set(QStringLiteral("LN4_IsLN4"), 1)
            .set(QStringLiteral("Osi_renIkonD"), nkid.isEmpty() ? QVariant() : QVariant(nkid))
            .set(QStringLiteral("Uv62"), uv62)
            .store(db());
        row.setDatabase(db());
        row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("Godina_mesec=?"), {QStringLiteral("2009-03-01")});
        row.open();
        // More than one row in the month, or none, would make the later field reads meaningless. A
        // failure here leaves only this helper, as ASSERT does in any void function.
        ASSERT_EQ(row.recordCount(), 1);
    }
    QVariant uv62Value(const char *name) const
    {
        return uv62.fieldByName(QLatin1String(name)).value();
    }

    DataSet row;
    DataSet uv62;
};

// expectedTipDoc is separate because the type asked for is not always the type stored: 0 becomes
// 1.
struct AppendCase {
    int tipDoc;
    int expectedTipDoc;
    int dogOsnov;
    bool copiesContract; // date, occupation code and position
};

class AppendUv62ForRowTest : public Uv62RowTest, public testing::WithParamInterface<AppendCase>
{
};

// The person, the wage and the activity come from the payroll row for every type tested. The
// ground comes from the linked notification for types 2 and 3, and is 1 for a new contract. Only
// type 3 also takes over the contract date, the occupation code and the position, since a
// termination concerns the contract already notified.
TEST_P(AppendUv62ForRowTest, FillsTheNewNotificationFromTheRowAndItsLinkedOne)
{
    const AppendCase &c = GetParam();
    // Ground 7 differs from the 1 given to new contracts, so a copied ground cannot be mistaken
    // for the default.
    openRow(addNotification(7));
    uv62.setDatabase(db());
    uv62.setLiveQuery(QStringLiteral("dolmUv62"), QStringLiteral("ID=?"), {0});
    uv62.open();
    // The firm's code 6201 is passed as well but must lose to the row's own 4110.
    EXPECT_EQ(AppendUv62ForRow(uv62, row, c.tipDoc, QStringLiteral("6201")), c.expectedTipDoc);
    EXPECT_EQ(uv62.state(), TDataSetState::Insert);
    EXPECT_EQ(uv62Value("KodKor").toInt(), 0);
    EXPECT_EQ(uv62Value("TipDoc").toInt(), c.expectedTipDoc);
    EXPECT_EQ(uv62Value("DogOsnov").toInt(), c.dogOsnov);
    EXPECT_EQ(uv62.fieldByName(QStringLiteral("EGN")).asString(), QStringLiteral("8001011234"));
    EXPECT_TRUE(uv62.fieldByName(QStringLiteral("IsLn4")).asBoolean());
    EXPECT_EQ(uv62.fieldByName(QStringLiteral("FirstName")).asString(), QStringLiteral("Мария"));
    EXPECT_EQ(uv62.fieldByName(QStringLiteral("SurName")).asString(), QStringLiteral("Петрова"));
    EXPECT_EQ(uv62.fieldByName(QStringLiteral("Family")).asString(), QStringLiteral("Иванова"));
    EXPECT_DOUBLE_EQ(uv62.fieldByName(QStringLiteral("DogVuznagr")).asFloat(), 1234.5);
    EXPECT_EQ(uv62.fieldByName(QStringLiteral("ID_NKID")).asString(), QStringLiteral("4110"));
    // The new notification has not been sent, so the flag must not be set by the copying.
    EXPECT_TRUE(uv62.fieldByName(QStringLiteral("Izprateno")).isNull());
    // The linked notification says "Счетоводство" for its own activity 6920. The code here is
    // 4110, so that name must not be carried over.
    EXPECT_EQ(uv62.fieldByName(QStringLiteral("ImeDeinost")).asString(), QString());
    if (c.copiesContract) {
        EXPECT_EQ(uv62.fieldByName(QStringLiteral("DogDate")).asDate(), QDate(2009, 2, 3));
        EXPECT_EQ(uv62.fieldByName(QStringLiteral("ID_NKPD")).asString(), QStringLiteral("24110001"));
        EXPECT_EQ(uv62.fieldByName(QStringLiteral("ImeDluj")).asString(), QStringLiteral("Счетоводител"));
    } else {
        EXPECT_TRUE(uv62.fieldByName(QStringLiteral("DogDate")).isNull());
        EXPECT_TRUE(uv62.fieldByName(QStringLiteral("ID_NKPD")).isNull());
        EXPECT_TRUE(uv62.fieldByName(QStringLiteral("ImeDluj")).isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Types, AppendUv62ForRowTest,
                         testing::Values(AppendCase{0, 1, 1, false}, AppendCase{1, 1, 1, false},
                                         AppendCase{2, 2, 7, false}, AppendCase{3, 3, 7, true}));

// Covers the fallback: the code passed by the caller is used when the payroll row has no activity
// of its own.
TEST_F(Uv62RowTest, RowWithoutActivityTakesTheFirmsCode)
{
    openRow(0, QString());
    uv62.setDatabase(db());
    uv62.setLiveQuery(QStringLiteral("dolmUv62"), QStringLiteral("ID=?"), {0});
    uv62.open();
    // Type 3 is the type that copies most from a linked notification, so it shows best that a link
    // of 0 copies nothing.
    AppendUv62ForRow(uv62, row, 3, QStringLiteral("6201"));
    EXPECT_EQ(uv62.fieldByName(QStringLiteral("ID_NKID")).asString(), QStringLiteral("6201"));
    // Without a linked notification a termination copies nothing.
    EXPECT_EQ(uv62Value("DogOsnov").toInt(), 1);
    EXPECT_TRUE(uv62.fieldByName(QStringLiteral("DogDate")).isNull());
}

TEST_F(Uv62RowTest, WagelessNotificationIsRefusedWithTheRequiredFieldText)
{
    openRow(0);
    uv62.setDatabase(db());
    uv62.setLiveQuery(QStringLiteral("dolmUv62"), QStringLiteral("ID=?"), {0});
    uv62.open();
    // Makes the wage a required field of the open data set, so the check happens in post() and not
    // while the fields are being filled.
    RequireUv62Wage(uv62);
    AppendUv62ForRow(uv62, row, 1, QString());
    // Type 1 gets no contract date from the append, so it is set by hand. The wage must then be
    // cleared, because the append has already copied 1234.5 from the row.
    uv62.fieldByName(QStringLiteral("DogDate")).setAsDate(QDate(2009, 3, 1));
    uv62.fieldByName(QStringLiteral("DogVuznagr")).clear();
    try {
        uv62.post();
        FAIL() << "posted without a wage";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Полето 'DogVuznagr' трябва да има стойност."));
    }
    // Zero is a value and satisfies the rule; only null is refused. The failed post keeps the row
    // pending, so it can be corrected and posted again without a new append.
    uv62.fieldByName(QStringLiteral("DogVuznagr")).setAsFloat(0);
    uv62.post();
    // openRow(0) adds no notification, so the single row is the one posted here, and the refused
    // attempt stored nothing.
    EXPECT_EQ(rowCount(QStringLiteral("dolmUv62")), 1);
}

// The refusals come first and leave the row in browse state, so each step starts from the same
// unchanged row and only the last one begins an edit.
TEST_F(Uv62RowTest, LinksOnlyAnotherNotificationInAnUnlockedMonth)
{
    const int linked = addNotification(1);
    openRow(linked);
    // The same notification: the row stays untouched.
    EXPECT_FALSE(LinkUv62ToRow(row, linked));
    EXPECT_EQ(row.state(), TDataSetState::Browse);

    // The number passed next would be accepted in an open month, as the last step shows, so this
    // refusal is due to the lock alone. The state must stay Browse: the lock is consulted before
    // the edit starts.
    SetMonthLock(db(), true, QDate(2009, 3, 1));
    EXPECT_FALSE(LinkUv62ToRow(row, linked + 1));
    EXPECT_EQ(row.state(), TDataSetState::Browse);

    SetMonthLock(db(), false, QDate(2009, 3, 1));
    EXPECT_TRUE(LinkUv62ToRow(row, linked + 1));
    EXPECT_EQ(row.state(), TDataSetState::Edit);
    EXPECT_EQ(row.fieldByName(QStringLiteral("Uv62")).asInteger(), linked + 1);
    // The row is left for its owner to post.
    EXPECT_EQ(db().scalar(QStringLiteral("select Uv62 from dolmVedom where nomer=1")).toInt(), linked);
}

} // namespace
