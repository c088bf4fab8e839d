/*
 * Checks the rules behind the pane without any widgets: turning a region number into a name and
 * back, the characters the edits accept, and what is written into a payroll row. The plain
 * functions are run from tables. The row tests store rows by SQL, open the sheet on them, apply a
 * rule and look at the return value, the dataset state and the fields. The rules leave posting to
 * the caller. The region list is shared, so the fixtures that need it fill it in SetUp and clear
 * it in TearDown.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>

#include "DataSet.h"
#include "ExtVedomRules.h"
#include "FirmFolderFixture.h"
#include "MonthKey.h"
#include "Regions.h"

namespace {

// Takes texts known only at run time, such as table entries, which QStringLiteral cannot.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The empty `oblast` serves twice: it stands for a false return and for the emptied name.
struct NumberCase {
    const char *name;
    const char *text;
    const char *oblast; // empty: not a region number
};

class OblastNumberTable : public testing::TestWithParam<NumberCase>
{
protected:
    void SetUp() override { FillRegions(); }
    void TearDown() override { RegionList().clear(); }
};

// One character and the expected answer of each of the three edits. The key is a single UTF-16
// unit.
struct KeyCase {
    const char *name;
    char16_t key;
    bool familia;
    bool iniciali;
    bool adres;
};

class KeyRuleTable : public testing::TestWithParam<KeyCase> {};

// One payroll row of March 2011 in a fresh firm folder, opened as the sheet.
class ExtVedomRowFixture : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // about here before going on.
        if (HasFatalFailure())
            return;
        FillRegions();
    }
    void TearDown() override
    {
        // The sheet is closed before the base fixture takes down what it reads from.
        sheet.close();
        RegionList().clear();
        FirmFolderFixture::TearDown();
    }

    // The list holds Familia, Iniciali, LN4_IsLN4 and Ime in that order; an invalid QVariant is
    // stored as null, and so is an item left out. Rows are numbered 1, 2, 3 in the order stored,
    // which is what the queries on Nomer rely on. Vid is 2, so the sheet's filter lets the row in.
    int storeRow(const QVariantList &familiaInicialiIsLn4Ime, const QVariant &oblast = {},
                 const QVariant &naseleno = {})
    {
        db().exec(QStringLiteral("insert into dolmVedom (Godina_Mesec, Nomer, Vid, EGN, Familia, Iniciali, "
                                 "LN4_IsLN4, Ime, Oblast, Naseleno) values (?, ?, 2, '7501011232', ?, ?, ?, ?, ?, ?)"),
                  {MonthKey(QDate(2011, 3, 1)), ++m_nomer, familiaInicialiIsLn4Ime.value(0),
                   familiaInicialiIsLn4Ime.value(1), familiaInicialiIsLn4Ime.value(2),
                   familiaInicialiIsLn4Ime.value(3), oblast, naseleno});
        // SQLite keeps this id per connection, so it is asked for on the same one, straight after
        // the insert.
        return db().scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }
    void openSheet()
    {
        sheet.setDatabase(db());
        // The month key must be the one storeRow uses. Sorting by Nomer puts the sheet on the
        // first stored row, and next() follows the order of storing.
        sheet.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("vid <> 1 and Godina_Mesec = ?"),
                           {MonthKey(QDate(2011, 3, 1))}, QStringLiteral("Nomer"));
        sheet.open();
    }
    QVariant value(const char *field) const { return sheet.fieldByName(QString::fromLatin1(field)).value(); }

    DataSet sheet;

private:
    // Raised before use, so the first row gets 1. Each test has its own fixture object and starts
    // again from 0.
    int m_nomer = 0;
};

} // namespace

TEST_P(OblastNumberTable, NumberTextGivesTheRegion)
{
    const NumberCase &c = GetParam();
    // The old text shows that a refused number empties the name and does not merely leave it.
    QString name = QStringLiteral("stale");
    EXPECT_EQ(OblastFromNumberText(u(c.text), name), *c.oblast != '\0');
    EXPECT_EQ(name, u(c.oblast));
}

// The number is a position counted from 1, not an alphabetical rank: ДОБРИЧ is 24, after РАЗГРАД
// at 16. Blanks around the digits are ignored, while a sign, a letter or anything outside 1 to 28
// is refused.
INSTANTIATE_TEST_SUITE_P(Table, OblastNumberTable,
                         testing::Values(NumberCase{"first", "1", "БЛАГОЕВГРАД"},
                                         NumberCase{"sixteen", "16", "РАЗГРАД"},
                                         NumberCase{"out_of_order_dobrich", "24", "ДОБРИЧ"},
                                         NumberCase{"last", "28", "ЯМБОЛ"},
                                         NumberCase{"leading_zero", "05", "ВИДИН"},
                                         NumberCase{"blanks_around", " 3 ", "ВАРНА"},
                                         NumberCase{"zero", "0", ""}, NumberCase{"double_zero", "00", ""},
                                         NumberCase{"one_past_the_end", "29", ""},
                                         NumberCase{"negative", "-1", ""}, NumberCase{"plus_sign", "+3", ""},
                                         NumberCase{"name_itself", "ВАРНА", ""}, NumberCase{"empty", "", ""},
                                         NumberCase{"digits_and_letters", "1А", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture: it runs once, for the region list, and must not
// call GetParam.
TEST_F(OblastNumberTable, RegionNameGivesItsPositionOrNothing)
{
    EXPECT_EQ(OblastToNumberText(u("БЛАГОЕВГРАД")), QStringLiteral("1"));
    EXPECT_EQ(OblastToNumberText(u("ДОБРИЧ")), QStringLiteral("24"));
    EXPECT_EQ(OblastToNumberText(u("ЯМБОЛ")), QStringLiteral("28"));
    // The case of the name does not matter, but a name outside the list gives an empty text.
    EXPECT_EQ(OblastToNumberText(u("смолян")), QStringLiteral("20"));
    EXPECT_EQ(OblastToNumberText(u("СОФИЯ")), QString());
    EXPECT_EQ(OblastToNumberText(QString()), QString());
    // Every region goes there and back.
    for (const QString &region : RegionList()) {
        QString back;
        EXPECT_TRUE(OblastFromNumberText(OblastToNumberText(region), back));
        EXPECT_EQ(back, region);
    }
}

TEST_F(ExtVedomRowFixture, LeavingTheRegionBoxWritesTheNameAndFillsAnEmptyPlace)
{
    storeRow({u("ИВАНОВ"), u("ИП"), false, u("ИВАН ПЕТРОВ ИВАНОВ")});
    storeRow({u("ПЕТРОВ"), u("ПП"), false, u("ПЕТЪР ПЕТРОВ")}, QVariant(), u("КАРЛОВО"));
    openSheet();

    EXPECT_TRUE(ApplyOblastNumberText(sheet, QStringLiteral("16")));
    // The rule puts the row into edit by itself and leaves it there, so the caller has to post.
    EXPECT_EQ(sheet.state(), TDataSetState::Edit);
    EXPECT_EQ(value("Oblast").toString(), u("РАЗГРАД"));
    EXPECT_EQ(value("Naseleno").toString(), u("РАЗГРАД"));
    sheet.post();

    sheet.next();
    EXPECT_TRUE(ApplyOblastNumberText(sheet, QStringLiteral("15")));
    EXPECT_EQ(value("Oblast").toString(), u("ПЛОВДИВ"));
    EXPECT_EQ(value("Naseleno").toString(), u("КАРЛОВО")) << "a place already given stays";
    sheet.post();
    // Read by SQL to see what reached the table. Joining with a null gives null in SQL, so a
    // missing part would fail the comparison too.
    EXPECT_EQ(db().scalar(QStringLiteral("select Oblast || '/' || Naseleno from dolmVedom where Nomer=2")).toString(),
              u("ПЛОВДИВ/КАРЛОВО"));
}

TEST_F(ExtVedomRowFixture, LeavingTheRegionBoxWithoutANumberEmptiesTheRegionOnly)
{
    storeRow({u("ИВАНОВ"), u("ИП"), false, u("ИВАН ПЕТРОВ ИВАНОВ")}, u("ВАРНА"), u("ВАРНА"));
    storeRow({u("ПЕТРОВ"), u("ПП"), false, u("ПЕТЪР ПЕТРОВ")});
    openSheet();

    // The first text clears ВАРНА; the others find the region already null. False means that no
    // region was given, not that nothing was written.
    for (const char *text : {"29", "00", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ApplyOblastNumberText(sheet, QString::fromLatin1(text)));
        EXPECT_TRUE(value("Oblast").isNull());
        EXPECT_EQ(value("Naseleno").toString(), u("ВАРНА"));
    }
    sheet.post();
    EXPECT_TRUE(db().scalar(QStringLiteral("select Oblast from dolmVedom where Nomer=1")).isNull());

    // Nothing to change: the row does not go into edit.
    sheet.next();
    EXPECT_FALSE(ApplyOblastNumberText(sheet, QStringLiteral("99")));
    EXPECT_EQ(sheet.state(), TDataSetState::Browse);
    // The same region again: nothing is written either.
    sheet.first();
    // The region was cleared and posted above, so number 3 writes ВАРНА anew. Giving the same
    // number again still returns true, but the row stays out of edit.
    ASSERT_TRUE(ApplyOblastNumberText(sheet, QStringLiteral("3")));
    sheet.post();
    EXPECT_TRUE(ApplyOblastNumberText(sheet, OblastToNumberText(u("ВАРНА"))));
    EXPECT_EQ(sheet.state(), TDataSetState::Browse);
}

TEST_F(ExtVedomRowFixture, DefaultsFillEmptyFieldsInAnOpenMonth)
{
    storeRow({QVariant(), QVariant(), QVariant(), u("Мария Иванова Петрова")});
    storeRow({u("ИВАНОВ"), u("ИП"), true, u("ИВАН ПЕТРОВ ИВАНОВ")});
    storeRow({QVariant(), QVariant(), false, u("ГЕОРГИ")});
    openSheet();

    // A row merely shown is left as it is; the clerk's edit takes the defaults.
    EXPECT_FALSE(ApplyExtVedomDefaults(sheet, true));
    EXPECT_EQ(sheet.state(), TDataSetState::Browse);
    EXPECT_TRUE(value("Familia").isNull());
    sheet.edit();
    EXPECT_TRUE(ApplyExtVedomDefaults(sheet, true));
    EXPECT_EQ(sheet.state(), TDataSetState::Edit);
    EXPECT_EQ(value("LN4_IsLN4"), QVariant(false));
    // The family name is the last word of Ime, and the initials come from the first two: Мария
    // Иванова gives МИ.
    EXPECT_EQ(value("Familia").toString(), u("ПЕТРОВА")) << "the family name is upper-cased";
    EXPECT_EQ(value("Iniciali").toString(), u("МИ")) << "the initials keep the name's case";
    sheet.post();

    // A filled row stays as it is and out of edit.
    sheet.next();
    EXPECT_FALSE(ApplyExtVedomDefaults(sheet, true));
    EXPECT_EQ(sheet.state(), TDataSetState::Browse);
    EXPECT_EQ(value("LN4_IsLN4"), QVariant(true));
    // Even in edit, a filled row gets no write: the call returns false and the row does not count
    // as modified.
    sheet.edit();
    EXPECT_FALSE(ApplyExtVedomDefaults(sheet, true));
    EXPECT_FALSE(sheet.modified());
    sheet.cancel();

    // One name: no family name to take, the initials doubled.
    sheet.next();
    sheet.edit();
    // The flag is already false here, so the true comes from the initials. ГЕОРГИ is a single
    // word, so its first letter is used twice.
    EXPECT_TRUE(ApplyExtVedomDefaults(sheet, true));
    EXPECT_TRUE(value("Familia").isNull());
    EXPECT_EQ(value("Iniciali").toString(), u("ГГ"));
    sheet.post();

    // The flag is stored as 0, not null; a null in any of the three columns would make the whole
    // joined text null.
    EXPECT_EQ(db().scalar(QStringLiteral("select Familia || Iniciali || LN4_IsLN4 from dolmVedom where Nomer=1"))
                  .toString(),
              u("ПЕТРОВАМИ0"));
}

TEST_F(ExtVedomRowFixture, DefaultsWriteNothingInALockedMonthOrAnEmptySheet)
{
    // The sheet is open but has no row, so there is nothing to fill and no edit may start.
    openSheet();
    EXPECT_FALSE(ApplyExtVedomDefaults(sheet, true));
    EXPECT_EQ(sheet.state(), TDataSetState::Browse);
    sheet.close();
    EXPECT_FALSE(ApplyExtVedomDefaults(sheet, true)) << "a closed sheet";

    storeRow({QVariant(), QVariant(), QVariant(), u("Мария Иванова Петрова")});
    // The sheet was closed above, so it must be opened again to read the new row.
    openSheet();
    EXPECT_FALSE(ApplyExtVedomDefaults(sheet, false));
    EXPECT_EQ(sheet.state(), TDataSetState::Browse);
    EXPECT_TRUE(value("LN4_IsLN4").isNull());
    EXPECT_TRUE(value("Familia").isNull());
    EXPECT_TRUE(value("Iniciali").isNull());
}

TEST_P(KeyRuleTable, EachEditAcceptsItsCharacters)
{
    const KeyCase &c = GetParam();
    const QChar key(c.key);
    EXPECT_EQ(FamiliaKeyAllowed(key), c.familia);
    EXPECT_EQ(InicialiKeyAllowed(key), c.iniciali);
    EXPECT_EQ(AdresKeyAllowed(key), c.adres);
}

// The codes in the names are those of Windows-1251. А to я take 192 to 255, and Ё, ё and І lie
// outside that run, so they are refused. The address takes the run from comma to 9, with plus and
// colon tested just beyond its ends. Backspace must pass everywhere, or nothing could be deleted.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyRuleTable,
    testing::Values(KeyCase{"backspace", 8, true, true, true}, KeyCase{"blank", u' ', true, false, true},
                    KeyCase{"dash", u'-', true, false, true}, KeyCase{"full_stop", u'.', true, false, true},
                    KeyCase{"comma", u',', false, false, true}, KeyCase{"slash", u'/', false, false, true},
                    KeyCase{"digit_0", u'0', false, false, true}, KeyCase{"digit_9", u'9', false, false, true},
                    KeyCase{"apostrophe", u'\'', false, false, true}, KeyCase{"semicolon", u';', false, false, true},
                    KeyCase{"grave", u'`', false, false, true}, KeyCase{"numero_sign", u'\u2116', false, false, true},
                    KeyCase{"plus_before_comma", u'+', false, false, false},
                    KeyCase{"colon_after_9", u':', false, false, false},
                    KeyCase{"quote", u'"', false, false, false},
                    KeyCase{"cyrillic_A_code_192", u'\u0410', true, true, true},
                    KeyCase{"cyrillic_ya_code_255", u'\u044F', true, true, true},
                    KeyCase{"cyrillic_yo_code_168", u'\u0401', false, false, false},
                    KeyCase{"cyrillic_yo_small_code_184", u'\u0451', false, false, false},
                    KeyCase{"ukrainian_i_code_178", u'\u0406', false, false, false},
                    KeyCase{"latin_a", u'a', false, false, false}, KeyCase{"latin_Z", u'Z', false, false, false},
                    KeyCase{"euro_code_136", u'\u20AC', false, false, false},
                    KeyCase{"outside_the_code_page", u'\u00FC', false, false, false},
                    KeyCase{"null_character", 0, false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });
