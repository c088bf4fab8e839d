/*
 * Tests the rules and the row set behind the owner window without any widgets. The first part
 * calls the free functions for the checks, the rounding of the income, the caption and the derived
 * columns on single rows or plain values, mostly from tables of cases. The second part works
 * through TSobstRows, where Open() loads a month and Post() brings the same rules together: it
 * checks the row, fills the derived columns, computes and stores. A refusal comes back as an
 * outcome with the field and the message, while a locked month is also reported to the sink. A
 * child can be stored only if its owner row can be posted too.
 */
#include <string>

#include <QDate>
#include <QVariant>

#include <gtest/gtest.h>

#include "Currency.h"
#include "DeteRules.h"
#include "QStringPrinter.h"
#include "QdDates.h"
#include "SobstEditFixture.h"
#include "SobstRowRules.h"
#include "TFirmaInfo.h"
#include "TSobstRows.h"

namespace {

const QString s_interval = QStringLiteral("Въведете осиг. доход в интервала 420-2000");
// Both ends belong to the range: 420 and 2000 pass.
const TSobstIncomeRange s_range2011{false, Currency::fromInt(420), Currency::fromInt(2000)};

// ---------------------------------------------------------------------------
// The checks before a row is stored: the address check, then the data check.

struct CheckCase {
    const char *name;
    // Laid over validOwner(), so a case names just the columns that differ from a row that passes.
    QVariantMap changes;
    const char *field; // "" when both pass
    const char *message;
    // The working days of the month, 23 in March 2011. They limit the leave days, and 0 switches
    // both checks off.
    int brDni = 23;
};

// Lets GoogleTest print the case name in its output instead of the bytes of the struct.
void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

class SobstChecks : public SobstEditFixture, public testing::WithParamInterface<CheckCase>
{
};

// The row is written directly to the table, so faulty values get as far as the checks. The data
// check runs only when the address check has passed; a row with faults in both therefore reports
// the address one.
TEST_P(SobstChecks, RefuseTheFirstFaultWithItsField)
{
    const CheckCase &c = GetParam();
    auto row = openRow(storeOwner(c.changes));
    TSobstCheck check = CheckSobstAddress(*row, c.brDni);
    if (check.passed())
        check = CheckSobstData(*row, c.brDni, s_range2011);
    // A passed check has an empty field and message, so the cases that pass expect "" in both.
    EXPECT_EQ(check.Field, QString::fromLatin1(c.field));
    EXPECT_EQ(check.Message, QString::fromUtf8(c.message));
}

// An invalid QVariant, which stands for a null column in the cases.
const QVariant s_null;

// The income is rounded before it is compared: 419.60 becomes 420 and passes, 419.40 becomes 419
// and fails, 2000.50 goes to the even 2000 and passes, 2000.51 becomes 2001 and fails. The leave
// days are added up: 10 + 5 + 8 = 23 just fills the month, 10 + 5 + 9 = 24 is one too many. The
// number 7513011234 has ten digits but 13 for the month, which gives no birth date. A foreigner's
// number is not read for a date, so the date and then the sex must be given.
INSTANTIATE_TEST_SUITE_P(
    Table, SobstChecks,
    testing::Values(
        CheckCase{"valid", {}, "", ""},
        CheckCase{"familia_empty", cols({{"Familia", s_null}}), "Familia", "Въведете фамилия"},
        CheckCase{"familia_latin", cols({{"Familia", "IVANOV"}}), "Familia", "Използвайте само кирилица"},
        CheckCase{"iniciali_empty", cols({{"Iniciali", s_null}}), "Iniciali", "Въведете инициали"},
        CheckCase{"post_code_null", cols({{"PostCode", s_null}}), "PostCode", "Въведете пощенски код"},
        CheckCase{"post_code_zero", cols({{"PostCode", 0}}), "PostCode", "Въведете пощенски код"},
        CheckCase{"oblast_latin", cols({{"Oblast", "SOFIA"}}), "Oblast", "Използвайте само кирилица"},
        CheckCase{"naseleno_empty", cols({{"Naseleno", s_null}}), "Naseleno", "Въведете населено място"},
        CheckCase{"adres_blank", cols({{"Adres", "   "}}), "Adres", "Въведете адрес"},
        CheckCase{"address_before_data", cols({{"Familia", s_null}, {"ime", "Собственик"}}), "Familia",
                  "Въведете фамилия"},
        CheckCase{"ime_still_the_default", cols({{"ime", " собственик "}}), "Ime",
                  "Въведете трите имена на самоосигуряващия се"},
        CheckCase{"egn_empty", cols({{"EGN", ""}}), "EGN", "Въведете ЕГН/ЛНЧ на собственика"},
        CheckCase{"egn_without_birth_date", cols({{"EGN", "7513011234"}}), "EGN", "Въведете валидно ЕГН"},
        CheckCase{"foreigner_without_birth_date", cols({{"EGN", "1234567890"}, {"LN4_IsLN4", 1}}),
                  "LN4_DataRazdane", "Въведете дата на раждане"},
        CheckCase{"foreigner_without_sex",
                  cols({{"EGN", "1234567890"}, {"LN4_IsLN4", 1}, {"LN4_DataRazdane", "1980-05-05"}}), "LN4_Pol",
                  "Задайте пол на собственика"},
        CheckCase{"foreigner_complete",
                  cols({{"EGN", "1234567890"}, {"LN4_IsLN4", 1}, {"LN4_DataRazdane", "1980-05-05"}, {"LN4_Pol", 0}}),
                  "", ""},
        CheckCase{"income_null", cols({{"Vuznagr", s_null}}), "Vuznagr", "Въведете осиг. доход"},
        CheckCase{"income_rounds_up_to_the_minimum", cols({{"Vuznagr", 419.60}}), "", ""},
        CheckCase{"income_below_the_minimum", cols({{"Vuznagr", 419.40}}), "Vuznagr",
                  "Въведете осиг. доход в интервала 420-2000"},
        CheckCase{"income_the_maximum", cols({{"Vuznagr", 2000}}), "", ""},
        CheckCase{"income_half_rounds_to_even_maximum", cols({{"Vuznagr", 2000.50}}), "", ""},
        CheckCase{"income_above_the_maximum", cols({{"Vuznagr", 2000.51}}), "Vuznagr",
                  "Въведете осиг. доход в интервала 420-2000"},
        CheckCase{"agricultural_producer_has_no_range", cols({{"Vuznagr", 100}, {"CustOsnZap", 3}}), "", ""},
        CheckCase{"pensioner_without_a_kind", cols({{"Pod_Vid", 1}, {"CustOsnZap", s_null}}), "", ""},
        CheckCase{"leave_days_fill_the_month", cols({{"BolnDni", 10}, {"Mai4_DniV", 5}, {"BrDniDete", 8}}), "", ""},
        CheckCase{"leave_days_beyond_the_month", cols({{"BolnDni", 10}, {"Mai4_DniV", 5}, {"BrDniDete", 9}}),
                  "BolnDni", "Дните в болнични и майчинство са повече от дните в месеца (23)"},
        CheckCase{"no_working_days_checks_nothing",
                  cols({{"Familia", s_null}, {"ime", "Собственик"}, {"Vuznagr", s_null}}), "", "", 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A half goes to the even neighbour: 419.50 up to 420, but 420.50 down to 420 as well. Negative
// amounts mirror this, so -1.50 gives -2 and -0.50 gives 0. Anything past the half goes to the
// nearer whole, as -1.51 does.
TEST(SobstIncome, RoundsToTheNearestWholeHalfToEven)
{
    struct Case {
        double income;
        int whole;
    };
    for (const Case &c : {Case{419.60, 420}, Case{419.40, 419}, Case{419.50, 420}, Case{420.50, 420},
                          Case{0.50, 0}, Case{1.50, 2}, Case{-0.50, 0}, Case{-1.50, -2}, Case{-1.51, -2}}) {
        SCOPED_TRACE(c.income);
        EXPECT_EQ(RoundSobstIncome(Currency::fromStorage(c.income)), Currency::fromInt(c.whole));
    }
}

// The month is written without a leading zero. In Browse the state part is empty but the space
// before it stays, so the expected text ends in a space.
TEST(SobstTexts, CaptionNamesTheMonthAndTheState)
{
    EXPECT_EQ(SobstCaption(2011, 3, TDataSetState::Browse), QStringLiteral("Собственици през 3.2011 "));
    EXPECT_EQ(SobstCaption(2011, 11, TDataSetState::Insert),
              QStringLiteral("Собственици през 11.2011 [нов собственик]"));
    EXPECT_EQ(SobstCaption(2011, 3, TDataSetState::Edit), QStringLiteral("Собственици през 3.2011 [редактиране]"));
}

// ---------------------------------------------------------------------------
// The derived columns.

struct DerivedCase {
    const char *name;
    QVariantMap changes;
    const char *column;
    // Compared with the raw field value, so a null is told apart from 0 or false.
    QVariant expected;
};

void PrintTo(const DerivedCase &c, std::ostream *os)
{
    *os << c.name;
}

class SobstDerived : public SobstEditFixture, public testing::WithParamInterface<DerivedCase>
{
};

// The function changes the open row in memory; nothing is posted, and the column is read back from
// the same row.
TEST_P(SobstDerived, FollowTheChoices)
{
    const DerivedCase &c = GetParam();
    auto row = openRow(storeOwner(c.changes));
    ApplySobstDerivedColumns(*row);
    EXPECT_EQ(row->fieldByName(QString::fromLatin1(c.column)).value(), c.expected);
}

// For Pod_Vid 1 and 3 the kind stays as stored, even null. For the others, including the unknown
// 7, a kind of 0 becomes 1, and 2.4 is rounded to 2. The begin and end dates are built from a day
// number and the row's month: day 15 gives 15 March 2011. A day of 0 clears the date, even when 4
// March was stored before.
INSTANTIATE_TEST_SUITE_P(
    Table, SobstDerived,
    testing::Values(DerivedCase{"pensioner_keeps_the_stored_kind", cols({{"Pod_Vid", 1}, {"CustOsnZap", 3}}),
                                "CustOsnZap", 3.0},
                    DerivedCase{"invalid_pensioner_keeps_no_kind", cols({{"Pod_Vid", 3}, {"CustOsnZap", s_null}}),
                                "CustOsnZap", s_null},
                    DerivedCase{"no_kind_takes_the_shown_first", cols({{"CustOsnZap", 0}}), "CustOsnZap", 1.0},
                    DerivedCase{"kind_rounded", cols({{"CustOsnZap", 2.4}}), "CustOsnZap", 2.0},
                    DerivedCase{"unknown_owner_kind_is_no_pensioner", cols({{"Pod_Vid", 7}, {"CustOsnZap", 0}}),
                                "CustOsnZap", 1.0},
                    DerivedCase{"is_sobst", cols({{"IsSobst", s_null}}), "IsSobst", 1},
                    DerivedCase{"sex_null_is_female", cols({{"LN4_Pol", s_null}}), "LN4_Pol", false},
                    DerivedCase{"joined", cols({{"A1_BegDay", 15}}), "BegDate", QDate(2011, 3, 15)},
                    DerivedCase{"not_joined", cols({{"A1_BegDay", 0}, {"BegDate", "2011-03-04"}}), "BegDate",
                                EmptyDate()},
                    DerivedCase{"left", cols({{"A3_EndDay", 31}}), "EndDate", QDate(2011, 3, 31)}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The month's owners through the module.

class SobstRowsTest : public SobstEditFixture
{
protected:
    void SetUp() override
    {
        // The rows need the operator of an opened folder. If the base set-up failed fatally,
        // m_rows stays null; GoogleTest then skips the test body, so rows() is not called.
        SobstEditFixture::SetUp();
        if (!HasFatalFailure())
            m_rows = std::make_unique<TSobstRows>(op());
    }
    void TearDown() override
    {
        // Released before the base class closes the data module the rows work on. After a failed
        // set-up this resets a null pointer, which does nothing.
        m_rows.reset();
        SobstEditFixture::TearDown();
    }

    // The parameter hides the inherited column() function, so the call needs this->.
    QVariant storedOf(int id, const char *column) { return this->column(id, QString::fromLatin1(column)); }

    TSobstRows &rows() { return *m_rows; }

    std::unique_ptr<TSobstRows> m_rows;
};

// The row numbered 7 has Vid 2 and must not count: the new number is 3, one above the highest
// owner number 2, and not 8.
TEST_F(SobstRowsTest, ANewOwnerIsNumberedAmongTheOwnersAndRefusedUnchanged)
{
    addRow(march, cols({{"nomer", 7}, {"Vid", 2}, {"IsSobst", 0}}));
    storeOwner({}, 2);
    rows().Open(2011, 3, false);
    rows().Rows().append();
    // Refers to the same data set throughout, so the state read after Post() is the current one.
    const DataSet &row = rows().Rows();
    EXPECT_EQ(row.fieldByName(QStringLiteral("Nomer")).asInteger(), 3);
    EXPECT_EQ(row.fieldByName(QStringLiteral("Ime")).asString(), QStringLiteral("Собственик"));
    EXPECT_EQ(row.fieldByName(QStringLiteral("Vid")).asInteger(), 1);
    EXPECT_EQ(row.fieldByName(QStringLiteral("IsSobst")).asInteger(), 1);
    EXPECT_EQ(row.fieldByName(QStringLiteral("Pod_Vid")).asInteger(), 0);
    // The boxes must hold a real false; a null would not compare equal.
    for (const char *box : {"Nov", "Chlen114", "LN4_IsLN4"})
        EXPECT_EQ(row.fieldByName(QString::fromLatin1(box)).value(), QVariant(false)) << box;
    EXPECT_EQ(rows().Caption(), QStringLiteral("Собственици през 3.2011 [нов собственик]"));

    const TSobstPostResult result = rows().Post();
    EXPECT_EQ(result.Outcome, TSobstPostResult::Kind::Refused);
    EXPECT_EQ(result.Field, QStringLiteral("Familia"));
    EXPECT_EQ(result.Message, QStringLiteral("Въведете фамилия"));
    // Refusing leaves the new row in Insert with its values, so it can be corrected and posted
    // again.
    EXPECT_EQ(row.state(), TDataSetState::Insert);
    EXPECT_EQ(ownerCount(), 1);
}

TEST_F(SobstRowsTest, AStoredOwnerIsComputedWithItsDerivedColumns)
{
    rows().Open(2011, 3, false);
    rows().Rows().append();
    DataSet &row = rows().Rows();
    const QVariantMap owner = validOwner();
    for (auto it = owner.begin(); it != owner.end(); ++it)
        row.fieldByName(it.key()).setValue(it.value());
    // Cleared after the copy so that Post() has to derive the kind itself.
    row.fieldByName(QStringLiteral("CustOsnZap")).clear();
    // Starting on the 3rd leaves out 1 and 2 March 2011, a Tuesday and a Wednesday, so 23 working
    // days become 21.
    row.fieldByName(QStringLiteral("A1_BegDay")).setAsInteger(3);

    ASSERT_TRUE(rows().Post().stored());
    const int id = rows().CurrentID();
    EXPECT_EQ(storedOf(id, "CustOsnZap").toInt(), 1);
    EXPECT_EQ(storedOf(id, "BegDate").toString(), QStringLiteral("2011-03-03"));
    // The owner computation ran: the days from the 3rd, the income for them.
    EXPECT_EQ(storedOf(id, "OtrDni").toInt(), 21);
    // 500 * 21 / 23 = 456.52, the income in proportion to the days.
    EXPECT_DOUBLE_EQ(storedOf(id, "OsnZap").toDouble(), 456.52);
    EXPECT_EQ(rows().Caption(), QStringLiteral("Собственици през 3.2011 "));
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(SobstRowsTest, ListsTheOwnersInNumberOrder)
{
    // Has the lowest number but Vid 2, so it must be missing from the list.
    addRow(march, cols({{"nomer", 1}, {"Vid", 2}}));
    // Stored before the owner numbered 3, so the order of insertion differs from the order of the
    // numbers and a list in the wrong order would show.
    const int second = storeOwner(cols({{"ime", "МАРИЯ ИВАНОВА"}, {"EGN", "5801011230"}}), 5);
    const int first = storeOwner({}, 3);
    rows().Open(2011, 3, false);
    // Puts the cursor on the last owner, because building the list must bring it back to where it
    // stood.
    rows().MoveTo(second);
    const std::vector<TSobstRows::Entry> entries = rows().ListEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].ID, first);
    EXPECT_EQ(entries[0].Text, QStringLiteral("7501011232 ИВАН ПЕТРОВ ИВАНОВ"));
    EXPECT_EQ(entries[1].Text, QStringLiteral("5801011230 МАРИЯ ИВАНОВА"));
    EXPECT_EQ(rows().CurrentID(), second) << "the cursor stays";
}

TEST_F(SobstRowsTest, ALockedMonthRefusesSaveDeleteAndChildren)
{
    const int id = storeOwner();
    rows().Open(2011, 3, true);
    DataSet &row = rows().Rows();
    // Gives Post() a pending change. On a locked month it is thrown away and not kept for later:
    // the row returns to Browse with the stored 500.
    row.fieldByName(QStringLiteral("Vuznagr")).setAsFloat(900);

    EXPECT_EQ(rows().Post().Outcome, TSobstPostResult::Kind::Locked);
    EXPECT_EQ(row.state(), TDataSetState::Browse);
    EXPECT_DOUBLE_EQ(row.fieldByName(QStringLiteral("Vuznagr")).asFloat(), 500) << "the change is dropped";
    EXPECT_FALSE(rows().DeleteCurrent());
    // The child is empty and the children were not opened, so the lock has to be tested before
    // anything about the child. Each of the three refused calls adds one message.
    EXPECT_EQ(rows().AddChild(TDeteValues()).Outcome, TSobstPostResult::Kind::Locked);
    EXPECT_EQ(sink.texts(), QStringList(3, QStringLiteral("Месецът е заключен!")));
    EXPECT_DOUBLE_EQ(storedOf(id, "Vuznagr").toDouble(), 500);
    EXPECT_EQ(ownerCount(), 1);
    EXPECT_EQ(childCount(), 0);
}

// An income of 100 is below the minimum of 420 and would normally be refused. With porN_2011 set
// to 1 in the firm data the range does not apply and the row is stored.
TEST_F(SobstRowsTest, AnActivityRowOneHasNoIncomeRange)
{
    TFirmaInfo firma;
    op().GetFirmaInfo(firma);
    firma.Bulstat = QStringLiteral("121212127");
    firma.porN_2011 = 1;
    op().SaveFirmaInfo(firma);
    const int id = storeOwner(cols({{"Vuznagr", 100}}));
    rows().Open(2011, 3, false);
    // Changes a column that has nothing to do with the income, so that there is something to post
    // and the low income is checked along with it.
    rows().Rows().fieldByName(QStringLiteral("Adres")).setAsString(QStringLiteral("УЛ. ВИТОША 1"));
    EXPECT_TRUE(rows().Post().stored());
    EXPECT_EQ(storedOf(id, "Adres").toString(), QStringLiteral("УЛ. ВИТОША 1"));
}

// An owner stored without a family name (written before the checks) cannot take a
// child: the row's post is refused and the child goes with it.
TEST_F(SobstRowsTest, AChildIsStoredOnlyWithItsOwnerRow)
{
    TDeteValues child;
    child.OtpuskaOt = QDate(2010, 1, 4);
    child.OtpuskaDo = QDate(2010, 5, 18);
    child.Nomer = QStringLiteral("1");

    const int owner = storeOwner(cols({{"Familia", s_null}}), 1);
    rows().Open(2011, 3, false);
    ASSERT_TRUE(rows().MoveTo(owner));
    // Comes after MoveTo(), because the children belong to the current owner.
    rows().OpenChildren();
    const TSobstPostResult result = rows().AddChild(child);
    EXPECT_EQ(result.Outcome, TSobstPostResult::Kind::Refused);
    EXPECT_EQ(result.Field, QStringLiteral("Familia"));
    EXPECT_EQ(result.Message, QStringLiteral("Въведете фамилия"));
    // The child must be gone both from the table and from the open children rows, or the two would
    // disagree.
    EXPECT_EQ(childCount(), 0);
    EXPECT_TRUE(rows().Children().isEmpty());
    EXPECT_EQ(rows().Rows().state(), TDataSetState::Browse) << "the row shows what is stored";

    // Once the family name is stored the very same child is accepted, so the earlier refusal was
    // due to the owner row alone.
    rows().Rows().fieldByName(QStringLiteral("Familia")).setAsString(QStringLiteral("ИВАНОВ"));
    ASSERT_TRUE(rows().Post().stored());
    EXPECT_TRUE(rows().AddChild(child).stored());
    EXPECT_EQ(childCount(), 1);
    ASSERT_EQ(rows().Children().recordCount(), 1);
    // The child row carries the EGN of its owner in Sluj_EGN.
    EXPECT_EQ(scalar(QStringLiteral("select Sluj_EGN from dolmDeca")).toString(), egnAfter1960());

    child.Nomer = QStringLiteral("2");
    // Editing and deleting work on the current child, the only one here. DeleteChild() asks
    // nothing; in the window a confirmation is answered first.
    EXPECT_TRUE(rows().EditChild(child).stored());
    EXPECT_EQ(scalar(QStringLiteral("select DeteNomer from dolmDeca")).toInt(), 2);
    EXPECT_TRUE(rows().DeleteChild().stored());
    EXPECT_EQ(childCount(), 0);
    // Refusals at this level are only returned; showing the message is left to the caller, so the
    // sink stays empty.
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
