/*
 * Checks the functions behind a register of personnel documents: which persons it lists, how the
 * text searches pick a person or documents, how a person's card is opened, and what a new document
 * is named and checked for. The database tests share one fixture, which adds rows, runs a function
 * on db() and reads the outcome through the docs or card data set. Those sets are opened on the
 * fixture's database, so they are closed before it is torn down. The plain tests need no database
 * and run tables of input and expected result.
 */
#include "DocsRegister.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "HrDocsFixture.h"
#include "QStringPrinter.h"
#include "TUv62Info.h"

namespace {

class DocsRegisterTest : public HrDocsFixture
{
protected:
    // The data sets are members, so without these calls they would stay open until the fixture
    // object is destroyed, which is after the base TearDown has run.
    void TearDown() override
    {
        docs.close();
        card.close();
        HrDocsFixture::TearDown();
    }

    // Walks the open docs set from its first row and collects titles in row order, so a comparison
    // checks sorting as well as filtering. The cursor is left at the end.
    QStringList shownTitles()
    {
        QStringList titles;
        for (docs.first(); !docs.eof(); docs.next())
            titles << docs.fieldByName(QStringLiteral("Title")).asString();
        return titles;
    }

    DataSet docs;
    DataSet card;
};

TEST_F(DocsRegisterTest, PersonsAreDistinctNonOwnersFrom1990)
{
    addPayrollRow(QDate(2010, 1, 1), QStringLiteral("Петър Петров"), QStringLiteral("8001011234"));
    // The same person in a second month must still give one entry.
    addPayrollRow(QDate(2010, 2, 1), QStringLiteral("Петър Петров"), QStringLiteral("8001011234"));
    addPayrollRow(QDate(2010, 1, 1), QStringLiteral("Собственик"), QStringLiteral("6001011234"), QString(), 1);
    // One month before 1990, so this row is left out. Of five rows only two persons remain: the
    // repeat, the row flagged 1 and this one add nobody.
    addPayrollRow(QDate(1989, 12, 1), QStringLiteral("Стар"), QStringLiteral("5001011234"));
    addPayrollRow(QDate(2010, 1, 1), QStringLiteral("Анна Иванова"), QStringLiteral("7001011234"));
    const std::vector<TDocsPerson> persons = ReadDocsPersons(db());
    ASSERT_EQ(persons.size(), 2u);
    EXPECT_EQ(persons[0].EGN, QStringLiteral("7001011234"));
    EXPECT_EQ(persons[0].Ime, QStringLiteral("Анна Иванова"));
    EXPECT_EQ(persons[1].EGN, QStringLiteral("8001011234"));
}

TEST(DocsPersonSearch, EachWordInTheNameOrTheEGN)
{
    const std::vector<TDocsPerson> persons{{QStringLiteral("7001011234"), QStringLiteral("Анна Иванова")},
                                           {QStringLiteral("8001015678"), QStringLiteral("Иван Петров")},
                                           {QStringLiteral("8101019999"), QStringLiteral("Иван Стоянов")}};
    // current is the index selected before the search and found the index expected after it.
    struct Case {
        const char16_t *text;
        int current;
        int found;
    };
    // Every word must occur in the name or the EGN, in any case and with extra spaces ignored.
    // "иван 9999" passes over index 1, whose EGN lacks 9999, and gives 2. "ПЕТ 8001" moves back
    // from 2 to 1, so earlier entries are searched too. "стоянов 7001" matches two different
    // persons, one word each, so the selection stays at 1, as it does for empty text.
    for (const Case &c : {Case{u"иван", 0, 0}, Case{u"иван 9999", 0, 2}, Case{u"  ПЕТ   8001 ", 2, 1},
                          Case{u"стоянов 7001", 1, 1}, Case{u"", 2, 2}, Case{u"ivan", 1, 1}}) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(FindDocsPerson(persons, QString::fromUtf16(c.text), c.current), c.found);
    }
}

TEST_F(DocsRegisterTest, DocumentSearchMatchesWordsAsPlainTextInAnyCase)
{
    const QString egn = QStringLiteral("7501011234");
    addDocRow(egn, QStringLiteral("Молба за платен отпуск"), QString(), 0, QDate(2010, 1, 5), QStringLiteral("Иван Петров"));
    addDocRow(egn, QStringLiteral("Заповед 100% бонус"), QString(), 0, QDate(2010, 3, 5), QStringLiteral("Иван Петров"));
    addDocRow(egn, QStringLiteral("Договор 'О'Нийл'"), QString(), 0, QDate(2010, 2, 5), QStringLiteral("Иван Петров"));
    addDocRow(egn, QStringLiteral("Трудов договор № 12"), QStringLiteral("TRDOG"), 12, QDate(2009, 2, 3),
              QStringLiteral("Иван Петров"));
    // Another person's document with a title that also occurs above; it must not show up in any
    // search for egn.
    addDocRow(QStringLiteral("8001011234"), QStringLiteral("Молба за платен отпуск"), QString(), 0);

    struct Case {
        const char16_t *search;
        QStringList titles;
    };
    // Expected order is newest date first: March, February and January 2010, then 2009. The rows
    // were added in a different order.
    const QStringList all{QStringLiteral("Заповед 100% бонус"), QStringLiteral("Договор 'О'Нийл'"),
                          QStringLiteral("Молба за платен отпуск"), QStringLiteral("Трудов договор № 12")};
    // Percent, underscore and quotes are ordinary characters: "%" finds only the title that
    // contains one, and "_" finds nothing. Words may match in different columns, so "иван договор
    // №" takes the name from one and the rest from the title. "отпуск 8001" is empty because the
    // search stays within the given person.
    for (const Case &c :
         {Case{u"", all}, Case{u"   ", all}, Case{u"МОЛБА", {all[2]}}, Case{u"договор", {all[1], all[3]}},
          Case{u"%", {all[0]}}, Case{u"0%", {all[0]}}, Case{u"_", {}}, Case{u"'о'нийл'", {all[1]}},
          Case{u"\"", {}}, Case{u"иван договор №", {all[3]}}, Case{u"7501 отпуск", {all[2]}},
          Case{u"отпуск 8001", {}}}) {
        SCOPED_TRACE(QString::fromUtf16(c.search).toStdString());
        OpenPersonDocs(db(), egn, QString::fromUtf16(c.search), docs);
        EXPECT_EQ(shownTitles(), c.titles);
    }
}

TEST_F(DocsRegisterTest, VisitingAPersonWithoutACardStoresOneWithTheEGNOnly)
{
    const QString egn = QStringLiteral("7501011234");
    OpenDosieCard(db(), egn, card);
    // Opening only prepares the new card; the table stays empty until post() is called.
    EXPECT_EQ(card.state(), TDataSetState::Insert);
    EXPECT_EQ(rowCount(QStringLiteral("dolmDosie")), 0);
    card.post();
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmDosie where EGN=? and sluj_LK_nomer is null "
                                         "and sluj_obrazovanie is null"),
                          {egn})
                  .toInt(),
              1);
    // Opening again finds the stored row, so the set is in Browse and no second row appears.
    OpenDosieCard(db(), egn, card);
    EXPECT_EQ(card.state(), TDataSetState::Browse);
    EXPECT_EQ(rowCount(QStringLiteral("dolmDosie")), 1);
}

TEST(DocsFileCard, IssuerAndTheChecksBeforeANewDocument)
{
    EXPECT_EQ(IssuerOnEnter(QString()), QStringLiteral("МВР - "));
    EXPECT_EQ(IssuerOnEnter(QStringLiteral("МВР - Русе")), QStringLiteral("МВР - Русе"));
    // With both values missing the education is reported first. A specialty of one space counts as
    // missing in the next check.
    EXPECT_EQ(CheckCardForNewDoc(QString(), QString()),
              (TDocCheck{QStringLiteral("Задайте ниво образование"), QStringLiteral("cb_obrazovanie")}));
    EXPECT_EQ(CheckCardForNewDoc(QStringLiteral("висше"), QStringLiteral(" ")),
              (TDocCheck{QStringLiteral("Задайте специалност"), QStringLiteral("ed_specialnost")}));
    EXPECT_FALSE(CheckCardForNewDoc(QStringLiteral("висше"), QStringLiteral("право")).has_value());
}

TEST(DocsContractItem, WarningsForTheChosenNotification)
{
    struct Case {
        const char *nomer;
        int tipDoc;
        const char16_t *warning;
    };
    // Types 0 and 1 pass when a number is given, and spaces around it do no harm. A blank number
    // is reported before the type is looked at: type 3 with an empty number gives the number
    // warning.
    for (const Case &c : {Case{"12", 0, u""}, Case{" 12 ", 1, u""},
                          Case{"12", 2, u"Избраното уведомление не се отнася за трудов договор"},
                          Case{"  ", 1, u"Не е зададен номер на договора в уведомлението"},
                          Case{"", 3, u"Не е зададен номер на договора в уведомлението"}}) {
        TUv62Info uv;
        uv.DogNomer = QString::fromUtf8(c.nomer);
        uv.TipDoc = c.tipDoc;
        EXPECT_EQ(Uv62ContractWarning(uv), QString::fromUtf16(c.warning)) << c.nomer << " " << c.tipDoc;
    }
}

TEST_F(DocsRegisterTest, TemplateDocumentsGetFreeRandomNamesInDocs)
{
    const TDocTemplateItem &item = DocTemplateItems().at(3);
    EXPECT_EQ(item.Template, QStringLiteral("RTF_FRC1"));
    const QString egn = QStringLiteral("7501011234");
    const TDolmDocAddInfo first = TemplateDocAddInfo(db(), item, egn, QStringLiteral("Иван"), QDate(2010, 4, 5));
    EXPECT_TRUE(QDir(folder() + QStringLiteral("docs")).exists());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^frcPr1_[A-P]{4}$")).match(first.Filename).hasMatch())
        << first.Filename.toStdString();
    EXPECT_EQ(first.Title, QStringLiteral("Декларация за болн. раждане"));
    EXPECT_EQ(first.DocDate, QDate(2010, 4, 5));
    EXPECT_EQ(first.DocType, 0);
    EXPECT_EQ(first.DocNomer, 0);
    EXPECT_EQ(first.SlujIme, QStringLiteral("Иван"));
    // Takes the first name on disk, so later calls have to avoid it. QFile does not create
    // folders; the open works because TemplateDocAddInfo has already made docs.
    QFile file(folder() + QStringLiteral("docs/") + first.Filename + QStringLiteral(".rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(TemplateDocAddInfo(db(), item, egn, QString(), QDate(2010, 4, 5)).Filename, first.Filename);
}

} // namespace
