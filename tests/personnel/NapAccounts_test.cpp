// The revenue agency's accounts: the table of offices, the towns offered, the account
// of each built-in line and the writing of an office's accounts into the banks and
// recipients of the payment orders.

#include <QMap>
#include <QSet>

#include "EQdException.h"
#include "IdentifierChecks.h"
#include "NapAccounts.h"
#include "PayrollMonthsFixture.h"
#include "TParagraph.h"

namespace {

// Reported after a successful write; the failure test checks that it does not appear.
const QString s_done = QStringLiteral("Информацията за банките и сметките е сменена успешно");

// The checks below address offices by position, so a new or moved office shifts their indexes as
// well as the size.
TEST(NapAccountsTable, HoldsTheOfficesInOrderWithValidAccounts)
{
    const QList<TSmetkiInfo> &table = NapAccountsTable();
    ASSERT_EQ(table.size(), 33);
    EXPECT_EQ(table.first().Town, QStringLiteral("БЛАГОЕВГРАД"));
    EXPECT_EQ(table.last().Town, QStringLiteral("ЯМБОЛ"));

    // Spot checks, cell by cell.
    const TSmetkiInfo &lovech = table[13];
    EXPECT_EQ(lovech.Town, QStringLiteral("ЛОВЕЧ"));
    EXPECT_EQ(lovech.Bank, QStringLiteral("\"Инвестбанк\" АД"));
    EXPECT_EQ(lovech.BIC, QStringLiteral("IORTBGSF"));
    EXPECT_EQ(lovech.Branch, QStringLiteral("Ловеч"));
    // The five accounts of an office are told apart by position alone; NapAccountOf picks one by
    // its index.
    EXPECT_EQ(lovech.IBAN[0], QStringLiteral("BG69IORT80468500084000"));
    EXPECT_EQ(lovech.IBAN[4], QStringLiteral("BG18IORT80468900084400"));
    const TSmetkiInfo &varna = table[3];
    EXPECT_EQ(varna.Bank, QStringLiteral("ТБ „Инвест банк” АД"));
    const TSmetkiInfo &gabrovo = table[9];
    EXPECT_EQ(gabrovo.Town, QStringLiteral("ГАБРОВО"));
    // The table may leave the branch empty; the writing step then stores the town in its place.
    EXPECT_TRUE(gabrovo.Branch.isEmpty());
    EXPECT_EQ(gabrovo.IBAN[2], QStringLiteral("BG32BUIB98888793682700"));
    const TSmetkiInfo &pernik = table[16];
    EXPECT_EQ(pernik.Branch, QStringLiteral("БЛАГОЕВГРАД—ОФИС ПЕРНИК"));
    const TSmetkiInfo &sofia = table[26];
    EXPECT_EQ(sofia.Town, QStringLiteral("СОФИЯ - ГРАД"));
    EXPECT_EQ(sofia.IBAN[3], QStringLiteral("BG42BUIB98888892830100"));
    const TSmetkiInfo &yambol = table[32];
    EXPECT_EQ(yambol.IBAN[1], QStringLiteral("BG20BUIB78998693604500"));

    // The keys are unique; every account passes the check, and no check speaks.
    RecordingMessageSink sink;
    QSet<QString> keys;
    for (const TSmetkiInfo &info : table) {
        keys.insert(info.Town);
        // The towns are kept in upper case, and a town typed in another case must still find its
        // office.
        EXPECT_EQ(info.Town, info.Town.toUpper());
        for (const QString &iban : info.IBAN)
            EXPECT_TRUE(IsValidIBAN(iban)) << info.Town.toStdString() << " " << iban.toStdString();
    }
    // A set drops repeated towns, so 33 keys for 33 rows means that no office hides another.
    EXPECT_EQ(keys.size(), 33);
    EXPECT_TRUE(sink.messages().empty());
}

TEST(NapAccountsTable, ListsEveryTownAndFindsOneWhateverItsCase)
{
    // The line already in the list must go: 33 towns are expected afterwards, not 34.
    QStringList towns{QStringLiteral("стар ред")};
    ListNapTowns(towns);
    ASSERT_EQ(towns.size(), 33);
    EXPECT_EQ(towns.first(), QStringLiteral("БЛАГОЕВГРАД"));
    EXPECT_EQ(towns[2], QStringLiteral("БУРГАС (СДО)"));
    EXPECT_EQ(towns.last(), QStringLiteral("ЯМБОЛ"));

    struct Case {
        const char *town;
        const char *key;
    };
    // Case and outer blanks don't matter, but the suffix in brackets is part of the town: "ВАРНА
    // (СДО)" has to be given whole.
    for (const Case &c : {Case{"софия - град", "СОФИЯ - ГРАД"}, Case{" Пловдив ", "ПЛОВДИВ"},
                          Case{"ВАРНА (СДО)", "ВАРНА (СДО)"}}) {
        EXPECT_EQ(FindNapAccounts(QString::fromUtf8(c.town)).Town, QString::fromUtf8(c.key)) << c.town;
    }
    // An unknown town throws instead of giving an empty office, so no caller goes on with blank
    // accounts. ADD_FAILURE is reached only if the call returns.
    try {
        FindNapAccounts(QStringLiteral("Сопот"));
        ADD_FAILURE() << "an unknown town was found";
    } catch (const EAssertionFailed &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Градът Сопот не е намерен"));
    }
}

// Some codes decide before the fund group does. "$УчПФ" and "555555" are both in group 2 but take
// the first and the fifth account, and "$ГВРС" takes the first although "555710" of the same group
// 6 takes the third. Groups 3 and 4 share the fourth account and group 5 has the second. Groups 7,
// 8 and 0 give an empty text here, which means the line has no account to write.
TEST(NapAccountsTable, EachLineTakesTheAccountOfItsCodeOrFundGroup)
{
    TSmetkiInfo info;
    // I1 to I5 stand at indexes 0 to 4, so an expected "I4" means IBAN[3].
    info.IBAN = {QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("I3"), QStringLiteral("I4"),
                 QStringLiteral("I5")};
    struct Case {
        const char *paragraph;
        int fundGroup;
        const char *account;
    };
    const Case cases[] = {
        {"550101", 1, "I1"}, {"$УчПФ", 2, "I1"}, {"$ГВРС", 6, "I1"}, {"555555", 2, "I5"},
        {"580123", 3, "I4"}, {"580120", 4, "I4"}, {"560101", 5, "I2"}, {"555710", 6, "I3"},
        {"$ДОД", 7, ""},     {"$АВАНС", 8, ""},  {"999999", 0, ""},
    };
    for (const Case &c : cases) {
        TParagraph line;
        line.Paragraph = QString::fromUtf8(c.paragraph);
        line.FundGroup = c.fundGroup;
        EXPECT_EQ(NapAccountOf(line, info), QString::fromUtf8(c.account)) << c.paragraph;
    }
}

// The payment orders' tables of a fresh firm: bank 1 and 2 are recipients' banks, and
// every built-in code has its recipient.
class WriteNapAccountsTest : public PayrollMonthsFixture
{
protected:
    // A column name can't be bound in SQL, so it is put into the text and must be a literal of the
    // test; the code is bound as a value.
    QVariant recipient(const char *paragraph, const char *column) const
    {
        return scalar(QStringLiteral("select %1 from dolmParagraphs where Paragraph = ?").arg(QLatin1String(column)),
                      {QString::fromUtf8(paragraph)});
    }
    QVariant bank(int id, const char *column) const
    {
        return scalar(QStringLiteral("select %1 from dolmBanki where ID = ?").arg(QLatin1String(column)), {id});
    }
    // The codes whose recipient the step writes, each with the account it gets.
    QMap<QString, QString> expectedAccounts(const TSmetkiInfo &info) const
    {
        // insert replaces an earlier entry, so where a code has several lines the account of the
        // last one counts, as when the lines are written one after another. Codes with an empty
        // account are left out because their recipients are not touched.
        QMap<QString, QString> accounts;
        for (const TParagraph &line : ParagraphTable()) {
            const QString account = NapAccountOf(line, info);
            if (!account.isEmpty())
                accounts.insert(line.Paragraph, account);
        }
        return accounts;
    }
    // The expected accounts come from NapAccountOf itself, so this checks that they reach the
    // right rows; the choice of account is checked separately with I1 to I5. Each recipient must
    // also carry the agency's name and point to the given bank.
    void expectRecipients(const TSmetkiInfo &info, int bankId) const
    {
        const QMap<QString, QString> accounts = expectedAccounts(info);
        for (auto it = accounts.constBegin(); it != accounts.constEnd(); ++it) {
            // Keeps the UTF-8 bytes alive for the pointers passed below.
            const QByteArray code = it.key().toUtf8();
            EXPECT_EQ(recipient(code.constData(), "IBAN").toString(), it.value()) << code.constData();
            EXPECT_EQ(recipient(code.constData(), "Poluch").toString(), QStringLiteral("ТП на НАП"));
            EXPECT_EQ(recipient(code.constData(), "BankaID").toInt(), bankId) << code.constData();
        }
    }
};

// The three offices are written one after another into the same database, so each case also
// replaces the data of the one before.
TEST_F(WriteNapAccountsTest, WritesTheOfficesBankAndTheAccountOfEveryContributionLine)
{
    struct Case {
        const char *town;
        const char *branch; // the stored branch
    };
    // Габрово has no branch in the table and gets its town, in the table's upper case. ВАРНА (СДО)
    // has a branch of its own, spelled differently from its town.
    for (const Case &c : {Case{"ПЛОВДИВ", "ПЛОВДИВ"}, Case{"Габрово", "ГАБРОВО"}, Case{"ВАРНА (СДО)", "Варна СДО"}}) {
        SCOPED_TRACE(c.town);
        // The recipients whose code starts with "$", as they stand before this write. "$ГВРС" is
        // among them and does change, so only ДОД and АВАНС are compared afterwards.
        const QStringList taxes = dump(QStringLiteral("dolmParagraphs")).filter(QStringLiteral("Paragraph=$"));
        const QString bankCode = bank(1, "BankovKod").toString();
        // Leaves only this case's message to compare, without those of the previous office.
        sink.clear();
        WriteNapAccounts(db(), QString::fromUtf8(c.town));
        const TSmetkiInfo info = FindNapAccounts(QString::fromUtf8(c.town));
        EXPECT_EQ(sink.texts(), QStringList{s_done});
        EXPECT_EQ(bank(1, "Ime").toString(), info.Bank);
        EXPECT_EQ(bank(1, "Klon").toString(), QString::fromUtf8(c.branch));
        EXPECT_EQ(bank(1, "BIC").toString(), info.BIC);
        EXPECT_EQ(bank(1, "Nareditel").toInt(), 0);
        // The table of offices has no value for BankovKod, so reusing bank 1 must leave the old
        // one in place.
        EXPECT_EQ(bank(1, "BankovKod").toString(), bankCode);
        // Bank 1 is overwritten, not joined by a third row.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmBanki")).toInt(), 2);
        expectRecipients(info, 1);
        // The tax recipients stay as they were.
        const QStringList taxesAfter = dump(QStringLiteral("dolmParagraphs")).filter(QStringLiteral("Paragraph=$"));
        EXPECT_EQ(taxesAfter.filter(QStringLiteral("Paragraph=$ДОД")), taxes.filter(QStringLiteral("Paragraph=$ДОД")));
        EXPECT_EQ(taxesAfter.filter(QStringLiteral("Paragraph=$АВАНС")),
                  taxes.filter(QStringLiteral("Paragraph=$АВАНС")));
    }
    // An office whose accounts repeat: social security, the receivables fund and the
    // fifth account are one.
    EXPECT_EQ(recipient("550101", "IBAN").toString(), QStringLiteral("BG90IORT73778500650000"));
    // These are the accounts of ВАРНА (СДО), the last case of the loop; another order of the cases
    // would change them.
    EXPECT_EQ(recipient("$ГВРС", "IBAN").toString(), QStringLiteral("BG90IORT73778500650000"));
    EXPECT_EQ(recipient("560101", "IBAN").toString(), QStringLiteral("BG85IORT73778600660000"));
    EXPECT_EQ(recipient("580123", "IBAN").toString(), QStringLiteral("BG75IORT73778800680000"));
}

TEST_F(WriteNapAccountsTest, AddsAMissingRecipientFromTheFirstLineOfItsCode)
{
    // The two codes cover both situations: 580120 has several lines in the table of paragraphs,
    // and 550149 is a plain missing recipient.
    db().exec(QStringLiteral("delete from dolmParagraphs where Paragraph in (?, ?)"),
              {QStringLiteral("580120"), QStringLiteral("550149")});
    WriteNapAccounts(db(), QStringLiteral("ШУМЕН"));
    const TSmetkiInfo info = FindNapAccounts(QStringLiteral("ШУМЕН"));
    expectRecipients(info, 1);
    // 580120 has two lines: the first adds the row, the second writes its account.
    EXPECT_EQ(recipient("580120", "Desc").toString(), QStringLiteral("ДЗПО за 1 кат.труд в проф.фонд"));
    // The description, percent and categories stay those of the first line. The second finds the
    // row already there and must change only what belongs to the account.
    EXPECT_EQ(recipient("580120", "Percent").toInt(), 5);
    EXPECT_EQ(recipient("580120", "Sluz").toInt(), 0);
    EXPECT_EQ(recipient("580120", "Old").toInt(), 2);
    EXPECT_EQ(recipient("580120", "Cat1").toInt(), 1);
    EXPECT_EQ(recipient("580120", "Cat2").toInt(), 0);
    EXPECT_EQ(recipient("580120", "Cat3").toInt(), 0);
    EXPECT_EQ(recipient("550149", "Desc").toString(), QStringLiteral("Фонд ТЗПБ"));
    EXPECT_EQ(recipient("550149", "Percent").toInt(), 16);
    // The account goes to the IBAN column; Smetka stays null in a row added by this step.
    EXPECT_TRUE(recipient("550149", "Smetka").isNull());
}

TEST_F(WriteNapAccountsTest, EveryRecipientWrittenPointsToTheBankWritten)
{
    // A recipient at bank 2 moves to the bank that holds its new account.
    db().exec(QStringLiteral("update dolmParagraphs set BankaID = ? where Paragraph = ?"), {2, QStringLiteral("560101")});
    WriteNapAccounts(db(), QStringLiteral("РУСЕ"));
    EXPECT_EQ(recipient("560101", "BankaID").toInt(), 1);
    // NapAccountOf gives "$ДОД" no account, so its recipient keeps bank 2, and bank 2 itself stays
    // unchanged.
    EXPECT_EQ(recipient("$ДОД", "BankaID").toInt(), 2);
    EXPECT_EQ(bank(2, "Ime").toString(), QStringLiteral("ДЗИ БАНК АД"));
}

// Bank 1 is reused only if it exists and is not marked as the payer's. Otherwise a new row is
// added, the recipients point to it, and the rows already there stay as they are.
TEST_F(WriteNapAccountsTest, NeverOverwritesThePayersBank)
{
    struct Case {
        const char *name;
        const char *prepare; // run before the step
        // The two banks inserted below take IDs 1 and 2, so the next one is 3, also after bank 1
        // has been deleted.
        int firstId;         // the ID the new bank row gets
    };
    const Case cases[] = {
        {"bank 1 is the firm's paying bank", "update dolmBanki set Nareditel = 1 where ID = 1", 3},
        {"there is no bank 1", "delete from dolmBanki where ID = 1", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("delete from dolmBanki"));
        // SQLite keeps the last automatic ID here even when the table is emptied. Without this
        // delete the two banks would not start again from 1, and the statements that name ID 1
        // would miss them.
        db().exec(QStringLiteral("delete from sqlite_sequence where name = ?"), {QStringLiteral("dolmBanki")});
        db().exec(QStringLiteral("insert into dolmBanki (Nareditel, Ime, BankovKod) values (?, ?, ?)"),
                  {false, QStringLiteral("Платец"), QStringLiteral("11111111")});
        db().exec(QStringLiteral("insert into dolmBanki (Nareditel, Ime, BankovKod) values (?, ?, ?)"),
                  {false, QStringLiteral("Друга"), QStringLiteral("22222222")});
        db().exec(QString::fromUtf8(c.prepare));
        // Taken after the preparing statement, so its change counts as the state to be kept.
        const QStringList kept = dump(QStringLiteral("dolmBanki"));
        WriteNapAccounts(db(), QStringLiteral("ВИДИН"));
        const QStringList after = dump(QStringLiteral("dolmBanki"));
        ASSERT_EQ(after.size(), kept.size() + 1);
        // The dump must list the new row last for this comparison; the rows before it have to
        // match in full.
        EXPECT_EQ(after.mid(0, kept.size()), kept);
        EXPECT_EQ(bank(c.firstId, "Ime").toString(), QStringLiteral("Райфайзенбанк ЕАД"));
        // A new row gets "x" as its BankovKod, while a reused bank keeps the one it had.
        EXPECT_EQ(bank(c.firstId, "BankovKod").toString(), QStringLiteral("x"));
        EXPECT_EQ(bank(c.firstId, "Nareditel").toInt(), 0);
        expectRecipients(FindNapAccounts(QStringLiteral("ВИДИН")), c.firstId);
    }
}

TEST_F(WriteNapAccountsTest, AFailureMidwayLeavesBothTablesAsTheyWere)
{
    // The update of one recipient fails, after the bank and earlier recipients were
    // written.
    db().exec(QStringLiteral("create table fail_on (Paragraph text)"));
    // The trigger looks its codes up in this table, so only the update of 550149 fails and the
    // others go through.
    db().exec(QStringLiteral("insert into fail_on values (?)"), {QStringLiteral("550149")});
    // In SQLite an abort undoes only the statement that failed and leaves earlier changes of the
    // transaction in place. Unchanged tables therefore show that WriteNapAccounts rolls back its
    // whole work.
    db().exec(QStringLiteral("create trigger fail_midway before update on dolmParagraphs "
                             "when old.Paragraph in (select Paragraph from fail_on) "
                             "begin select raise(abort, 'injected'); end"));
    const QStringList banks = dump(QStringLiteral("dolmBanki"));
    const QStringList recipients = dump(QStringLiteral("dolmParagraphs"));
    EXPECT_THROW(WriteNapAccounts(db(), QStringLiteral("ПЛОВДИВ")), EQdException);
    EXPECT_EQ(dump(QStringLiteral("dolmBanki")), banks);
    EXPECT_EQ(dump(QStringLiteral("dolmParagraphs")), recipients);
    // The success text must not be shown before the whole write has gone through.
    EXPECT_FALSE(sink.texts().contains(s_done));
}

} // namespace
