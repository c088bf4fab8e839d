/*
 * Compares three built-in code tables with expected cells and lookups, then compares two database
 * tables of a firm folder with them. The account numbers flow from the built-in table through
 * LoadKontSme, where a database row may replace the number of its account. The paragraph table
 * flows the other way: its lines are reduced to one per code and must equal the rows already
 * seeded in the folder. The folder tests change rows first and load afterwards, since the load
 * reads the database as it then stands.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QSqlQuery>

#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "TKontSme.h"
#include "TParagraph.h"
#include "TVidPlGroup.h"

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(TParagraph, HasTheFortyOneLinesWithTheirCells)
{
    const QList<TParagraph> &t = ParagraphTable();
    ASSERT_EQ(t.size(), 41);

    struct Cell {
        int line; // 1-based, as the table numbers them
        const char *vidPl, *paragraph, *desc;
        quint32 rate;
        int old, sluz, cat1, cat2, cat3, fund, bank;
        const char *smetka, *bin;
    };
    const Cell cells[] = {
        {1, "550101", "550101", "ДОО-3 кат.,преди 1 януари 1960г.", 0x1, 1, 2, 0, 0, 1, 1, 1, "3002026308", "7305000007"},
        {5, "", "080104", "(deprecated)Болн.и майчинство преди 1.1.1960г.", 0xD, 1, 0, 0, 0, 0, 1, 1, "3002026308", "7305000007"},
        {12, "580120", "580120", "ДЗПО за 2 кат.труд в проф.фонд", 0x5, 2, 0, 0, 1, 0, 4, 1, "5002026338", ""},
        {15, "560101", "560101", "ЗОВ за работещи по служ.правоотн.", 0x1000007, 2, 1, 0, 0, 1, 5, 1, "3002693300", "7306000001"},
        {21, "111212", "$ДОД", "ДОД за тр. и служ. правоотн.", 0x0, 2, 2, 0, 0, 0, 7, 2, "", "7301120004"},
        {30, "555710", "$ГВРС", "Фонд ГВРС", 0x11, 2, 0, 1, 1, 1, 6, 1, "3003570609", "7305020003"},
        {31, "550127", "550127", "Соц.ос. към осиг.заетост преди 1.1.1960г.", 0x400001, 1, 2, 0, 0, 1, 1, 1, "3002026308", "7305000007"},
        {35, "555908", "$УчПФ", "УчПФ", 0x14, 2, 0, 0, 0, 1, 2, 1, "3002026308", "7305000007"},
        // Lines 38 and 39 carry the rate code 4 as given.
        {38, "550404", "550404", "Пълно ДОО за земед.пр.преди 1.1.1960г.", 0x4, 1, 0, 0, 0, 0, 1, 1, "3002026308", "7305000007"},
        {39, "550404", "550404", "Пълно ДОО за земед.пр.след 31.12.1959г.", 0x4, 0, 0, 0, 0, 0, 1, 1, "3002026308", "7305000007"},
        {41, "550129", "550129", "ДОО върху соц.разходи след 31.12.1959г.", 0x17, 0, 2, 0, 0, 1, 1, 1, "", ""},
    };
    for (const Cell &c : cells) {
        SCOPED_TRACE(c.line);
        const TParagraph &p = t.at(c.line - 1);
        EXPECT_EQ(p.VidPl, u(c.vidPl));
        EXPECT_EQ(p.Paragraph, u(c.paragraph));
        EXPECT_EQ(p.Desc, u(c.desc));
        EXPECT_EQ(p.RateCode, c.rate);
        EXPECT_EQ(p.Old, c.old);
        EXPECT_EQ(p.Sluz, c.sluz);
        EXPECT_EQ(p.Cat1, c.cat1);
        EXPECT_EQ(p.Cat2, c.cat2);
        EXPECT_EQ(p.Cat3, c.cat3);
        EXPECT_EQ(p.FundGroup, c.fund);
        EXPECT_EQ(p.BankaID, c.bank);
        EXPECT_EQ(p.Smetka, u(c.smetka));
        EXPECT_EQ(p.BIN, u(c.bin));
    }
    for (const TParagraph &p : t)
        EXPECT_EQ(p.Poluch, u("ТП на НАП"));
}

TEST(TParagraph, ParagraphTitleGivesThePaymentKindOfTheFirstLineWithTheCode)
{
    const struct {
        const char *code;
        const char *vidPl;
    } cases[] = {
        {"$ДОД", "111212"},   {"$АВАНС", "111213"}, {"$ГВРС", "555710"}, {"$УчПФ", "555908"},
        {"080104", ""},       {"080134", ""},       {"550101", "550101"}, {"560402", "560402"},
        {"999999", ""},       {"", ""},             {"$дод", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ParagraphTitle(u(c.code)), u(c.vidPl));
    }
}

TEST(TVidPlGroup, HasTheTwelveGroupsAndFindsTitlesByCode)
{
    const QList<TVidPlGroup> &t = VidPlGroupTable();
    ASSERT_EQ(t.size(), 12);
    EXPECT_EQ(t.first().Code, u("550101"));
    EXPECT_EQ(t.at(3).Title, u("ДОО по чл.4(2) КСО за 3 кат.труд"));
    EXPECT_EQ(t.last().Code, u("560101"));

    const struct {
        const char *code;
        const char *title;
    } cases[] = {
        {"550101", "ДОО за 3 кат. труд"}, {"550129", "ДОО върху соц.разходи"},
        {"550404", "Пълно ДОО за земед.пр."}, {"560101", "ЗОВ"},
        {"560402", ""}, {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(VidPlGroupTitle(u(c.code)), u(c.title));
    }
}

TEST(TKontSme, HasTheSixteenAccountsEachWithItsOwnNumber)
{
    const TKontSmeArray &t = KontSmeTable();
    // Collecting the IDs in a set makes a duplicated account lower the total below 16, so number
    // and uniqueness are checked together.
    QSet<int> ids;
    for (const TKontSme &a : t) {
        EXPECT_EQ(a.Smetka, a.ID);
        ids.insert(a.ID);
    }
    EXPECT_EQ(ids.size(), 16);
    EXPECT_EQ(t.front().ID, 4211);
    EXPECT_EQ(t.front().Title, u("Персонал-работници и служители"));
    EXPECT_EQ(t[4].Title, u("Разчети за данъци в/у доходи на физ.лица"));
    EXPECT_EQ(t[6].ID, 4610);
    EXPECT_EQ(t[9].Title, u("Разч. за еднокр.помощ и дет.надб."));
    EXPECT_EQ(t.back().ID, 612);
    EXPECT_EQ(t.back().Title, u("Разходи за транспорт"));
}

class CodeTablesFolder : public FirmFolderFixture
{
protected:
    void setSmetka(int id, const QString &smetka)
    {
        // The values bind in the order of the question marks, so the new number comes before the
        // ID. An ID without a row would leave the table unchanged.
        db().exec(QStringLiteral("UPDATE \"dolmKontSme\" SET \"Smetka\"=? WHERE \"ID\"=?"), {smetka, id});
    }
};

TEST_F(CodeTablesFolder, AFreshFolderKeepsTheBuiltInNumbers)
{
    EXPECT_EQ(rowCount(QStringLiteral("dolmKontSme")), 16);
    // Loaded accounts keep the positions of the built-in table, so index i means the same account
    // in both.
    const TKontSmeArray accounts = LoadKontSme(db());
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        EXPECT_EQ(accounts[i].ID, KontSmeTable()[i].ID);
        EXPECT_EQ(accounts[i].Smetka, KontSmeTable()[i].ID);
        EXPECT_EQ(accounts[i].Title, KontSmeTable()[i].Title);
    }
}

TEST_F(CodeTablesFolder, ARowOfTheTableOverridesOnlyItsAccount)
{
    setSmetka(461, QStringLiteral("4611"));
    setSmetka(4217, QStringLiteral("42170"));
    const TKontSmeArray accounts = LoadKontSme(db());
    for (const TKontSme &a : accounts) {
        SCOPED_TRACE(a.ID);
        const int expected = a.ID == 461 ? 4611 : a.ID == 4217 ? 42170 : a.ID;
        EXPECT_EQ(a.Smetka, expected);
    }
}

TEST_F(CodeTablesFolder, AMissingRowKeepsTheBuiltInNumberAndForeignRowsAreIgnored)
{
    // Three cases at once: 605 has no row and stays 605, 999 matches no built-in account and has
    // no effect, and 604 becomes 6040, which shows that the remaining rows are still read.
    db().exec(QStringLiteral("DELETE FROM \"dolmKontSme\" WHERE \"ID\"=?"), {605});
    db().exec(QStringLiteral("INSERT INTO \"dolmKontSme\" (\"ID\", \"Smetka\") VALUES (?, ?)"),
              {999, QStringLiteral("1")});
    setSmetka(604, QStringLiteral("6040"));
    const TKontSmeArray accounts = LoadKontSme(db());
    for (const TKontSme &a : accounts) {
        SCOPED_TRACE(a.ID);
        EXPECT_EQ(a.Smetka, a.ID == 604 ? 6040 : a.ID);
    }
}

TEST_F(CodeTablesFolder, ANumberThatIsNotWholeIsRefused)
{
    // The text starts with digits, so a lenient parser that stops at the first letter would take
    // 46; the load must throw instead.
    setSmetka(463, QStringLiteral("46x"));
    EXPECT_THROW(LoadKontSme(db()), EQdException);
}

// The seed of dolmParagraphs lives in core, which cannot use the table above; it must
// hold the first line of each code of the table, in the table's order.
TEST_F(CodeTablesFolder, TheParagraphSeedEqualsTheFirstLineOfEachCode)
{
    QList<TParagraph> firstLines;
    QSet<QString> seen;
    for (const TParagraph &p : ParagraphTable()) {
        if (!seen.contains(p.Paragraph)) {
            seen.insert(p.Paragraph);
            firstLines.append(p);
        }
    }
    ASSERT_EQ(firstLines.size(), 22);

    // The comparison is by position, so the rows are read by rowid to get them in the order they
    // were seeded; a reordered seed fails even with the same content.
    QSqlQuery q = db().exec(QStringLiteral(
        "SELECT \"Paragraph\", \"Desc\", \"Percent\", \"Sluz\", \"Old\", \"Cat1\", \"Cat2\", "
        "\"Cat3\", \"BankaID\", \"Smetka\", \"BIN\", \"Poluch\" FROM \"dolmParagraphs\" ORDER BY rowid"));
    int i = 0;
    while (q.next()) {
        // An extra row stops the test before at() runs past the end; the count after the loop
        // catches missing rows.
        ASSERT_LT(i, firstLines.size());
        const TParagraph &p = firstLines.at(i++);
        SCOPED_TRACE(p.Paragraph.toStdString());
        EXPECT_EQ(q.value(0).toString(), p.Paragraph);
        EXPECT_EQ(q.value(1).toString(), p.Desc);
        // The Percent column holds the rate code, not a percentage. Both sides are widened to 64
        // bits, so a code with bit 31 set would not turn negative.
        EXPECT_EQ(q.value(2).toLongLong(), qint64(p.RateCode));
        EXPECT_EQ(q.value(3).toInt(), p.Sluz);
        EXPECT_EQ(q.value(4).toInt(), p.Old);
        EXPECT_EQ(q.value(5).toInt(), p.Cat1);
        EXPECT_EQ(q.value(6).toInt(), p.Cat2);
        EXPECT_EQ(q.value(7).toInt(), p.Cat3);
        EXPECT_EQ(q.value(8).toInt(), p.BankaID);
        EXPECT_EQ(q.value(9).toString(), p.Smetka);
        EXPECT_EQ(q.value(10).toString(), p.BIN);
        EXPECT_EQ(q.value(11).toString(), p.Poluch);
    }
    EXPECT_EQ(i, firstLines.size());
}
