// The stores of the accounting setup in the firm's folder: the schemes per payment
// kind (dolmKont) and the account variables (dolmKontSme).

#include <QSqlQuery>

#include <gtest/gtest.h>

#include "FirmFolderFixture.h"
#include "KontRowBuilder.h"
#include "TKontSchemeStore.h"
#include "TKontSmeStore.h"

namespace {

// The tests save payment schemes and account variables through the two stores, then compare the
// tables with what was given and with what the stores read back. Rows are checked with separate
// SQL as well as with Load, so an error made alike by Save and Load still shows. The scheme tests
// depend on the order of saving, because AutoID order is what they compare. The last test needs no
// firm folder: it calls a static check on lists held in memory.
class KontSchemeStoreTest : public FirmFolderFixture
{
protected:
    // Lists the rows of every kind in AutoID order, one text per row. A NULL and an empty column
    // both give nothing between the bars.
    QStringList table() const
    {
        QStringList rows;
        QSqlQuery q = db().exec(QStringLiteral("select VidPl, Dts, DtsP1, DtsP2, DtsP3, Kts, KtsP1, KtsP2, KtsP3, Suma "
                                               "from dolmKont order by AutoID"));
        while (q.next()) {
            QStringList values;
            // Ten is the length of the select list: the kind and the nine values of a scheme line.
            for (int i = 0; i < 10; ++i)
                values << q.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
};

TEST_F(KontSchemeStoreTest, SavingReplacesOnlyTheKindsRowsSkipsBlankLinesAndReadsBackInOrder)
{
    const TKontSchemeStore store(db());
    store.Save(QStringLiteral("101"), {kontRow({"604", "1", "", "", "4211", "", "", "", "$4211"})});
    store.Save(QStringLiteral("202"), {kontRow({"605", "", "", "", "461", "", "", "", "$461"})});
    // The new scheme of 101: a blank line between two lines, a value past the width.
    const QList<TKontRow> lines{kontRow({"421", "10", "20", "", "4011", "", "", "", "$423"}), TKontRow(),
                                kontRow({" ", "", "", "", "", "", "", "", ""}),
                                kontRow({"453", "", "", "", "50312345678", "", "", "", "12.50"})};
    // Both kinds of blank line must be dropped: the default row and the row whose first value is a
    // single space.
    store.Save(QStringLiteral("101"), lines);

    // The rows of 101 now follow 202, since they were deleted and inserted again. The account of
    // eleven digits, 50312345678, is kept as its first ten.
    EXPECT_EQ(table(), QStringList({QStringLiteral("202|605||||461||||$461"), QStringLiteral("101|421|10|20||4011||||$423"),
                                    QStringLiteral("101|453||||5031234567||||12.50")}));
    const QList<TKontRow> loaded = store.Load(QStringLiteral("101"));
    ASSERT_EQ(loaded.size(), 2);
    // Only the first line is compared whole; the second differs from its source by the shortened
    // account at index 4.
    EXPECT_EQ(loaded[0], lines[0]);
    EXPECT_EQ(loaded[1][4], QStringLiteral("5031234567"));
    EXPECT_TRUE(store.Load(QStringLiteral("999")).isEmpty());
}

TEST_F(KontSchemeStoreTest, AnAllBlankSchemeRemovesTheKindsRows)
{
    const TKontSchemeStore store(db());
    store.Save(QStringLiteral("101"), {kontRow({"604", "", "", "", "4211", "", "", "", ""})});
    // With no line left to insert, Save must still delete the old row of 101.
    store.Save(QStringLiteral("101"), {TKontRow(), TKontRow()});
    EXPECT_TRUE(table().isEmpty());
}

class KontSmeStoreTest : public FirmFolderFixture
{
};

TEST_F(KontSmeStoreTest, TheSixteenVariablesAreStoredWithTheChangedAccount)
{
    const TKontSmeStore store(db());
    QList<TKontSmeLine> lines = store.Load();
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0].Variable, QStringLiteral("$4211"));
    EXPECT_EQ(lines[0].Value, QStringLiteral("4211"));
    // The flag makes an absent $423 fail here and not later as a wrong stored value.
    bool changed = false;
    for (TKontSmeLine &line : lines)
        if (line.Variable == QStringLiteral("$423")) {
            line.Value = QStringLiteral("4231");
            changed = true;
        }
    ASSERT_TRUE(changed);
    store.Save(lines);

    EXPECT_EQ(rowCount(QStringLiteral("dolmKontSme")), 16);
    // The ID is the variable's name without the dollar sign, so $423 is row 423.
    EXPECT_EQ(db().scalar(QStringLiteral("select Smetka from dolmKontSme where ID=423")).toString(),
              QStringLiteral("4231"));
    EXPECT_EQ(db().scalar(QStringLiteral("select Smetka from dolmKontSme where ID=461")).toString(),
              QStringLiteral("461"));
    const QList<TKontSmeLine> again = store.Load();
    EXPECT_EQ(again[3].Variable, QStringLiteral("$423"));
    EXPECT_EQ(again[3].Value, QStringLiteral("4231"));
}

TEST_F(KontSmeStoreTest, AVariableWithoutANumberIsStoredAsMinusOne)
{
    const TKontSmeStore store(db());
    // The name x holds no number, so its row gets ID -1. Two lines give two rows: Save does not
    // fill the table up to sixteen.
    store.Save({{QStringLiteral("$4211"), QStringLiteral("4212")}, {QStringLiteral("x"), QStringLiteral("604")}});
    EXPECT_EQ(rowCount(QStringLiteral("dolmKontSme")), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select Smetka from dolmKontSme where ID=-1")).toString(),
              QStringLiteral("604"));
}

TEST(KontSmeStore, TheFirstValueThatIsNoPositiveWholeNumberIsFound)
{
    struct Case {
        const char *value;
        bool valid;
    };
    // Spaces around a number are accepted, spaces inside it are not. The last value has eleven
    // digits and is beyond a 32-bit int, whose largest value is 2147483647.
    const Case cases[] = {{"4211", true}, {" 604 ", true}, {"0", false}, {"-5", false},  {"", false},
                          {"42.1", false}, {"42a", false}, {"4 2", false}, {"99999999999", false}};
    for (const Case &c : cases) {
        // The first line is valid in each case, so a bad second line must give index 1, and -1
        // means that no line is bad.
        const QList<TKontSmeLine> lines{{QStringLiteral("$4211"), QStringLiteral("4211")},
                                        {QStringLiteral("$423"), QString::fromUtf8(c.value)}};
        EXPECT_EQ(TKontSmeStore::FirstInvalidLine(lines), c.valid ? -1 : 1) << "value '" << c.value << "'";
    }
}

} // namespace
