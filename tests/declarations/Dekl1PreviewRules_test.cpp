/*
 * Checks the rules attached to the data set behind the preview of the first declaration. The
 * fixture stores three records, opens those of one month and registers the rules, which then act
 * when a record is posted or appended. The tests edit through the data set but read results with a
 * separate query, so they see what was really stored. Two more tests call the shown change flag
 * and the firm's activity number check directly.
 */
#include "Dekl1PreviewRules.h"

#include <functional>
#include <tuple>

#include <QDate>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "DiskRecordBuilder.h"
#include "OperatorFixture.h"
#include "QStringPrinter.h"
#include "TFirmaInfo.h"

namespace {

constexpr int Year = 2011;
constexpr int Month = 3;

// The month's records of dolmDisk under the preview's rules: Vid 1 and 2 in March
// 2011, Vid 7 in April, each with F13 1.
class Dekl1PreviewRulesTest : public OperatorFixture
{
protected:
    // The base fixture comes first, as it supplies the database. The rules are registered before
    // the data set is opened, so they are in place for the first edit.
    void SetUp() override
    {
        OperatorFixture::SetUp();
        const std::tuple<int, int, const char *> records[] = {
            {1, Month, "7501011234"}, {2, Month, "8002023456"}, {7, Month + 1, "8002023456"}};
        for (const auto &[vid, month, egn] : records) {
            TDiskRecord record = FullDiskRecord(vid, Year, month, QString::fromLatin1(egn));
            // Posting accepts only 1 and 0 in F13, so a test that does not touch the field can
            // still post.
            record.set(QStringLiteral("F13"), 1);
            StoreDiskRecord(db(), record);
        }
        rows.setDatabase(db());
        // The values are bound in the order of the question marks, month then year. Sorting by Vid
        // makes record 1 the current one after opening, and the April record stays out of the set.
        rows.setLiveQuery(QStringLiteral("dolmDisk"), QStringLiteral("F1 = ? and F2 = ?"), {Month, Year},
                          QStringLiteral("Vid"));
        RegisterDekl1PreviewRules(rows, [] { return QDate(Year, Month, 1); });
        rows.open();
    }
    // Asks the table and not the data set, whose fields may hold values not yet posted. The field
    // name is put into the text because a column name cannot be bound as a parameter.
    QVariant stored(int vid, const char *field) const
    {
        return db().scalar(QStringLiteral("select %1 from dolmDisk where Vid = ? and F1 = ? and F2 = ?")
                               .arg(QLatin1String(field)),
                           {vid, Month, Year});
    }
    // Starts an edit only from Browse, so several calls build up one change, and after append()
    // they fill the new record instead.
    void set(const char *field, const QVariant &value)
    {
        if (rows.state() == TDataSetState::Browse)
            rows.edit();
        rows.fieldByName(QLatin1String(field)).setValue(value);
    }

    DataSet rows;
};

TEST_F(Dekl1PreviewRulesTest, PostStoresTheFlagsAndTheDerivedFields)
{
    struct Case {
        const char *name;
        QVariant F94, F79, F80;
        int storedF94, storedF79, storedF80;
    };
    // The cases run on the same record one after another, so each sets all the fields it checks
    // and does not depend on the values left by the one before.
    const Case cases[] = {
        {"regular_and_ones_kept", 0, 1, 1, 0, 1, 1},
        {"corrective_kept", 1, 0, 0, 1, 0, 0},
        {"deleting_kept", 8, 2, 5, 8, 0, 0},
        {"other_flag_becomes_regular", 5, 0, 1, 0, 0, 1},
        {"nulls_become_zero", QVariant(), QVariant(), QVariant(), 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set("F94", c.F94);
        set("F79", c.F79);
        set("F80", c.F80);
        set("F12", 3);
        set("F13", 1);
        set("F14", QVariant());
        set("F15", 31);
        set("F33", 100.25);
        set("F36", 1200.5);
        // A successful post returns the set to Browse, which lets set() begin a new edit for the
        // next case.
        rows.post();
        EXPECT_EQ(stored(1, "F94").toInt(), c.storedF94);
        EXPECT_EQ(stored(1, "F79").toInt(), c.storedF79);
        EXPECT_EQ(stored(1, "F80").toInt(), c.storedF80);
        EXPECT_EQ(stored(1, "F47").toInt(), 3);
        EXPECT_EQ(stored(1, "F48").toInt(), 1);
        EXPECT_TRUE(stored(1, "F49").isNull());
        EXPECT_EQ(stored(1, "F50").toInt(), 31);
        EXPECT_DOUBLE_EQ(stored(1, "F51").toDouble(), 1300.75);
    }
}

TEST_F(Dekl1PreviewRulesTest, RefusalsNameTheFieldAndKeepTheRecordInEdit)
{
    struct Case {
        const char *name;
        const char *field;
        QVariant value;
        // Null where only the field's name is looked for in the message, not the full text.
        const char *message;
    };
    const Case cases[] = {
        {"f13_two", "F13", 2, "Допустимите стойности за поле 13 са 1 и 0"},
        {"f13_negative", "F13", -1, "Допустимите стойности за поле 13 са 1 и 0"},
        {"quote_in_family_name", "F6", QStringLiteral("ИВА\"НОВ"), nullptr},
        {"line_break_in_name", "Ime", QStringLiteral("Иван\nИванов"), nullptr},
        {"outside_cp1251", "F11", QStringLiteral("ул. 雪"), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set(c.field, c.value);
        try {
            rows.post();
            ADD_FAILURE() << "the post was not refused";
        } catch (const EDekl1FieldRefused &e) {
            EXPECT_EQ(e.Field(), QLatin1String(c.field));
            if (c.message)
                EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            else
                EXPECT_TRUE(e.message().contains(QLatin1String(c.field))) << e.message().toStdString();
        }
        // The user must be able to correct the entry, so the record stays open with the refused
        // value still in it.
        EXPECT_EQ(rows.state(), TDataSetState::Edit);
        EXPECT_EQ(rows.fieldByName(QLatin1String(c.field)).value(), c.value);
        // Drops the refused value; otherwise the next case would be refused for the field of this
        // one.
        rows.cancel();
    }
    EXPECT_EQ(stored(1, "F13").toInt(), 1);
    EXPECT_EQ(stored(1, "F6").toString(), QStringLiteral("ИВАНОВ"));
}

// The next Vid is one above the highest of the shown month: March has 1 and 2, so it gives 3. The
// Vid 7 stored in April does not count, and once 3 is posted the following record gets 4.
TEST_F(Dekl1PreviewRulesTest, ANewRecordTakesTheMonthAndItsNextVid)
{
    rows.append();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("F1")).asInteger(), Month);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("F2")).asInteger(), Year);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Vid")).asInteger(), 3);
    set("F3", QStringLiteral("121212120"));
    set("F4", QStringLiteral("6505053456"));
    set("F12", 1);
    rows.post();
    EXPECT_EQ(stored(3, "F4").toString(), QStringLiteral("6505053456"));
    rows.append();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("Vid")).asInteger(), 4);
    // The second new record is only looked at, so it is given up without being stored.
    rows.cancel();
}

TEST_F(Dekl1PreviewRulesTest, TheShownChangeFlag)
{
    // Only 0, 1 and 8 are shown as they are; other numbers, negative ones included, show as 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {8, 8}, {5, 0}, {2, 0}, {-1, 0}};
    for (const auto &[F94, shown] : cases)
        EXPECT_EQ(Dekl1ShownChangeFlag(F94), shown) << F94;
}

TEST_F(Dekl1PreviewRulesTest, TheActivityRowWarning)
{
    TFirmaInfo firm;
    firm.Bulstat = QStringLiteral("121212120");
    firm.NKID2008 = QStringLiteral("0113");
    firm.porN_2011 = 1;
    // The check reads the firm through the operator, so each change to firm has to be saved before
    // it is seen.
    op().SaveFirmaInfo(firm);
    EXPECT_EQ(Dekl1ActivityRowWarning(op(), Year), QString());
    EXPECT_EQ(Dekl1FirmActivityRow(op(), Year), 1);

    firm.porN_2011 = 2;
    op().SaveFirmaInfo(firm);
    // Returns the number entered for the firm even when it is the wrong one. The warning compares
    // it with the number belonging to the activity code, here 1, and is empty when the two agree.
    EXPECT_EQ(Dekl1FirmActivityRow(op(), Year), 2);
    EXPECT_EQ(Dekl1ActivityRowWarning(op(), Year),
              QStringLiteral("Поредният номер на икономическа дейност на фирмата не отговаря на НКИД 0113 на "
                             "фирмата\n\r\n\rВъведен е 2, а не 1\n\r\n\rМожете да коригирате този номер от меню "
                             "\"Настройки\" -> \"Данни за фирмата\""));
}

} // namespace
