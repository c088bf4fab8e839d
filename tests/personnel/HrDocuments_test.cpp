// The values of the HR documents: the value list, the file card and firm fields, the
// numbering of the documents and the names of their files.

#include <QDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "DocValueList.h"
#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "HrDocuments.h"
#include "PayrollRowBuilder.h"
#include "QdControls.h"
#include "QStringPrinter.h"

namespace {

// The card, the payroll rows and the expected lines share this EGN. firmLines and the error texts
// spell it out again as literals, so a change here must be repeated there.
const QString egn = QStringLiteral("7501011232");

// Turns a throw into a comparable value: the message of an EQdException, or an empty string when
// the action finishes. An exception of another type is not caught here and fails the running test.
QString ErrorOf(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (const EQdException &e) {
        return e.message();
    }
    return QString();
}

// Name and Town carry outer blanks while firmLines expects "Фирма ООД" and "Русе", so a test that
// uses both also checks the trimming. FRCPodrazdel feeds the two NAP lines: "Русе" gives the kind
// ТП and the same town.
TDocFirm Firm()
{
    TDocFirm firm;
    firm.Name = QStringLiteral("  Фирма ООД ");
    firm.Town = QStringLiteral(" Русе ");
    firm.Info.Adres = QStringLiteral("ул. Дунав 1");
    firm.Info.Bulstat = QStringLiteral("123456789");
    firm.Info.MOL = QStringLiteral("Петър Петров");
    firm.Info.MOL_Dluj = QStringLiteral("управител");
    firm.Info.MOL_EGN = QStringLiteral("6001011234");
    firm.Info.FRCPodrazdel = QStringLiteral("Русе");
    return firm;
}

class HrDocumentsTest : public FirmFolderFixture
{
protected:
    // The date goes in as ISO text, 2008-03-05, and cardLines expects 05.03.2008. The columns
    // stand in another order than cardLines, so the order of the lines must come from
    // AddDosieFields and not from the insert.
    void addCard()
    {
        db().exec(QStringLiteral("insert into dolmDosie (EGN, sluj_grad, sluj_adres, sluj_oblast, sluj_PCode, "
                                 "sluj_LK_nomer, sluj_LK_data, sluj_LK_izdatel, sluj_obrazovanie, sluj_specialnost) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {egn, QStringLiteral("Бяла"), QStringLiteral("ул. Липа 3"), QStringLiteral("Русе"),
                   QStringLiteral("7100"), QStringLiteral("640000001"), QStringLiteral("2008-03-05"),
                   QStringLiteral("МВР - Русе"), QStringLiteral("висше"), QStringLiteral("счетоводство")});
    }

    // Name and EGN are the same in each row, so only Dlujnost tells which row a result was read
    // from.
    void addRow(const QDate &Month, int Nomer, const QString &Dlujnost)
    {
        PayrollRowBuilder(Month, Nomer)
            .egn(egn)
            .ime(QStringLiteral("Иван Иванов"))
            .set(QStringLiteral("dlujnost"), Dlujnost)
            .store(db());
    }

    // DocType is a QVariant so that a row can hold a null code or an empty text; both count as
    // documents without numbering.
    void addDoc(int Nomer, const QVariant &DocType)
    {
        db().exec(QStringLiteral("insert into dolmDocs3 (Title, DocNomer, DocType) values ('x', ?, ?)"),
                  {Nomer, DocType});
    }
};

// Compared as a whole list, so the order of the lines counts as much as their values.
const QStringList cardLines{
    QStringLiteral("sluj_adres=ул. Липа 3"),   QStringLiteral("sluj_grad=Бяла"),
    QStringLiteral("sluj_oblast=Русе"),        QStringLiteral("sluj_PCode=7100"),
    QStringLiteral("sluj_LK_nomer=640000001"), QStringLiteral("sluj_LK_data=05.03.2008"),
    QStringLiteral("sluj_LK_izdatel=МВР - Русе"), QStringLiteral("sluj_obrazovanie=висше"),
    QStringLiteral("sluj_specialnost=счетоводство")};

// The lines that follow those of the card. The value of sluj_dluj is that of the March 2009 row,
// so a test using this list must add that row and make it the latest.
const QStringList firmLines{
    QStringLiteral("grad=Русе"), QStringLiteral("sluj_ime=Иван Иванов"), QStringLiteral("egn=7501011232"),
    QStringLiteral("sluj_dluj=счетоводител"), QStringLiteral("firma=Фирма ООД"), QStringLiteral("firma_grad=Русе"),
    QStringLiteral("firma_adres=ул. Дунав 1"), QStringLiteral("firma_bulstat=123456789"),
    QStringLiteral("firma_MOL=Петър Петров"), QStringLiteral("firma_MOL_Dluj=управител"),
    QStringLiteral("firma_MOL_EGN=6001011234"), QStringLiteral("NAP_TD_TP=ТП"), QStringLiteral("NAP_grad=Русе")};

TEST(DocValueListTest, NamesIgnoreCaseTheFirstLineWinsAndSetValueKeepsThePlace)
{
    TDocValueList list;
    list.Add(QStringLiteral("EGN"), QStringLiteral("1"));
    list.AddLines({QStringLiteral("sluj_vid_rabotno_vreme=a=b"), QStringLiteral("egn=2"),
                   QStringLiteral("Sluj_Ime=Мария")});
    // "EGN" at 0 and "egn" at 2 are the same name to the lookup, which stops at the first: index
    // 0, value "1".
    EXPECT_EQ(list.IndexOf(QStringLiteral("egn")), 0);
    EXPECT_EQ(list.Value(QStringLiteral("Egn")), QStringLiteral("1"));
    // A line splits at its first "=" only, so "sluj_vid_rabotno_vreme=a=b" keeps "a=b" as its
    // value.
    EXPECT_EQ(list.Value(QStringLiteral("SLUJ_VID_RABOTNO_VREME")), QStringLiteral("a=b"));
    EXPECT_EQ(list.IndexOf(QStringLiteral("sluj")), -1); // a prefix is no name
    // Qt treats a null and an empty string as equal, so Value alone can't tell a missing name from
    // an empty value; IndexOf returning -1 can.
    EXPECT_EQ(list.Value(QStringLiteral("missing")), QString());

    // A name already in the list gets the new value in its old place and keeps the spelling of its
    // line; an unknown name goes to the end as a new line.
    list.SetValue(QStringLiteral("SLUJ_vid_rabotno_vreme"), QStringLiteral("пълно"));
    list.SetValue(QStringLiteral("sluj_rabotno_vreme_chasa"), QStringLiteral("8 часа"));
    EXPECT_EQ(list.Lines(), (QStringList{QStringLiteral("EGN=1"), QStringLiteral("sluj_vid_rabotno_vreme=пълно"),
                                         QStringLiteral("egn=2"), QStringLiteral("Sluj_Ime=Мария"),
                                         QStringLiteral("sluj_rabotno_vreme_chasa=8 часа")}));
}

// The list fills a document as the editor does: names in any case, "\n" starting a
// line, the first of two lines of a name winning, a placeholder without a line kept.
TEST(DocValueListTest, FillsTheDocumentsPlaceholders)
{
    TDocValueList list;
    list.Add(QStringLiteral("firma_MOL_Dluj"), QStringLiteral("управител"));
    // The value holds a backslash followed by the letter n, not a newline character. Filling the
    // document turns the pair into a line start.
    list.Add(QStringLiteral("obezs"), QStringLiteral("Първо.\\nВторо."));
    list.Add(QStringLiteral("egn"), QStringLiteral("1111111111"));
    list.Add(QStringLiteral("EGN"), QStringLiteral("2222222222"));
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("Длъжност: </$firma_MOL_dluj>; </$OBEZS>; ЕГН </$EGN>; </$sluj_adres>"));
    FillRichEditPlaceholders(&edit, list.Lines());
    EXPECT_EQ(edit.toPlainText(),
              QStringLiteral("Длъжност: управител; Първо.\nВторо.; ЕГН 1111111111; </$sluj_adres>"));
    // toPlainText gives "\n" for a new paragraph and for a soft line break alike; the block count
    // shows that a real second paragraph was made.
    EXPECT_EQ(edit.document()->blockCount(), 2);
}

TEST_F(HrDocumentsTest, FileCardFieldsInOrderOrNoneWithoutACard)
{
    TDocValueList none;
    // With no card the list gets no lines at all, not lines with empty values. A line with an
    // empty value would erase its placeholder, while a missing line leaves it in the document.
    AddDosieFields(db(), egn, none);
    EXPECT_TRUE(none.Lines().isEmpty());

    addCard();
    TDocValueList list;
    AddDosieFields(db(), egn, list);
    EXPECT_EQ(list.Lines(), cardLines);

    // A card made by a visit to the register holds only the EGN: no zero date.
    db().exec(QStringLiteral("insert into dolmDosie (EGN) values ('8001010000')"));
    TDocValueList bare;
    AddDosieFields(db(), QStringLiteral("8001010000"), bare);
    // Index 5 is the place of the date in cardLines too: a card with null columns still gives its
    // lines in full order, only without values.
    EXPECT_EQ(bare.IndexOf(QStringLiteral("sluj_LK_data")), 5);
    EXPECT_EQ(bare.Value(QStringLiteral("sluj_LK_data")), QString());
}

// The latest month's row names the person; the card comes first, then the firm.
TEST_F(HrDocumentsTest, EmployeeAndFirmFromTheLatestPayrollRow)
{
    addCard();
    // The rows go in out of date order and the latest month is in the middle, so neither the first
    // nor the last row inserted would give "счетоводител".
    addRow(QDate(2009, 1, 1), 1, QStringLiteral("касиер"));
    addRow(QDate(2009, 3, 1), 4, QStringLiteral("счетоводител"));
    addRow(QDate(2008, 12, 1), 2, QStringLiteral("чистач"));
    TDocValueList list;
    AddSlujFirmaFields(db(), Firm(), egn, list);
    EXPECT_EQ(list.Lines(), cardLines + firmLines);
}

// Only the firm's block comes out, starting with grad. Since the list has no line such as
// sluj_adres, filling a document leaves that placeholder standing.
TEST_F(HrDocumentsTest, EmployeeWithoutACardKeepsTheCardPlaceholders)
{
    addRow(QDate(2009, 3, 1), 4, QStringLiteral("счетоводител"));
    TDocValueList list;
    AddSlujFirmaFields(db(), Firm(), egn, list);
    EXPECT_EQ(list.Lines(), firmLines);
}

TEST_F(HrDocumentsTest, MissingPayrollDataStopWithTheirTexts)
{
    // One list serves both failing calls, so the last check proves that neither of them left a
    // part of the fields behind. The first call finds no payroll row at all; the second finds one
    // but cannot read it back by its month, which gives the text marked "(2)".
    TDocValueList list;
    EXPECT_EQ(ErrorOf([&] { AddSlujFirmaFields(db(), Firm(), egn, list); }),
              QStringLiteral("Липсва информация за служител с ЕГН: 7501011232"));
    // A month that names no date (a damaged row) finds no row of the person.
    db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, ime, Vid, EGN) values (?, 1, 'И', 2, ?)"),
              {QStringLiteral("2009-3-1"), egn});
    EXPECT_EQ(ErrorOf([&] { AddSlujFirmaFields(db(), Firm(), egn, list); }),
              QStringLiteral("(2) Липсва информация за служител с ЕГН: 7501011232"));
    EXPECT_TRUE(list.Lines().isEmpty());
}

// A quote in the EGN is a value like any other.
TEST_F(HrDocumentsTest, TheEgnIsBound)
{
    addRow(QDate(2009, 3, 1), 4, QStringLiteral("счетоводител"));
    TDocValueList list;
    // Pasted into the SQL text, this value would make the condition true for the stored row and no
    // error would come. Bound, it matches nobody and returns unchanged in the message.
    const QString odd = QStringLiteral("' or 1=1 --");
    EXPECT_EQ(ErrorOf([&] { AddSlujFirmaFields(db(), Firm(), odd, list); }),
              QStringLiteral("Липсва информация за служител с ЕГН: ") + odd);
}

// София and Пловдив give ТД in any case and with words around them, as in "СОФИЯ-ГРАД" and "гр.
// Пловдив"; the other towns and an empty one give ТП. NAP_grad repeats the town as the firm wrote
// it.
TEST(HrDocumentsNap, OfficeKindAndTownOverTowns)
{
    struct Case { const char *town; const char *kind; };
    const Case cases[] = {{"София", "ТД"}, {"СОФИЯ-ГРАД", "ТД"}, {"гр. Пловдив", "ТД"},
                          {"Варна", "ТП"},  {"Смолян", "ТП"},      {"", "ТП"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.town);
        TDocFirm firm;
        firm.Info.FRCPodrazdel = QString::fromUtf8(c.town);
        TDocValueList list;
        AddNapFields(firm, list);
        EXPECT_EQ(list.Lines(), (QStringList{QStringLiteral("NAP_TD_TP=") + QString::fromUtf8(c.kind),
                                             QStringLiteral("NAP_grad=") + QString::fromUtf8(c.town)}));
    }
}

// The type numbers stand for stored codes: 1 TRDOG, 2 DOPSP, 3 PREKR, 0 no numbering. Type 2 has 3
// and 7, so its last number is 7, whatever the higher numbers of the other types.
TEST_F(HrDocumentsTest, NumbersRunPerType)
{
    addDoc(3, QStringLiteral("DOPSP"));
    addDoc(7, QStringLiteral("DOPSP"));
    addDoc(9, QStringLiteral("PREKR"));
    addDoc(12, QVariant()); // without numbering: a null code
    addDoc(4, QString());
    EXPECT_EQ(LastDocNomer(db(), 2), 7);
    EXPECT_EQ(LastDocNomer(db(), 3), 9);
    // A type without documents gives 0, not an error.
    EXPECT_EQ(LastDocNomer(db(), 1), 0);
    // Type 0 takes the null code (12) and the empty one (4) together; 12 is the larger, and the
    // check for 4 below covers the empty code.
    EXPECT_EQ(LastDocNomer(db(), 0), 12);
    EXPECT_TRUE(DocNomerUsed(db(), 7, 2));
    EXPECT_FALSE(DocNomerUsed(db(), 7, 3));
    EXPECT_TRUE(DocNomerUsed(db(), 4, 0));
    EXPECT_FALSE(DocNomerUsed(db(), 9, 2));
    // The types run from 0 to 3; a number outside them is refused before it can be taken for a
    // type without documents.
    EXPECT_EQ(ErrorOf([&] { LastDocNomer(db(), 4); }), QStringLiteral("Невалиден тип документ"));
}

// The position in the table is also the DocType, so the entries must keep their order. The stored
// codes are the ones already in the DocType column of saved documents; changing one would cut
// those rows off from their numbering.
TEST(HrDocumentsTypes, TheFourKinds)
{
    const std::vector<TDocTypeText> &texts = DocTypeTexts();
    ASSERT_EQ(texts.size(), 4u);
    const char *shown[] = {"без номерация", "трудов договор", "допълн. споразумение", "прекратяване"};
    const char *stored[] = {"", "TRDOG", "DOPSP", "PREKR"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].DocType, i);
        EXPECT_EQ(texts[i].Shown, QString::fromUtf8(shown[i]));
        EXPECT_EQ(texts[i].Stored, QString::fromUtf8(stored[i]));
        EXPECT_EQ(DocTypeCode(i), QString::fromUtf8(stored[i]));
    }
}

// Asking for the path creates the folder as a side effect. The result ends with a slash, so a file
// name can be appended directly.
TEST_F(HrDocumentsTest, DocsFolderIsCreatedInTheDataFolder)
{
    EXPECT_FALSE(QDir(folder() + QStringLiteral("docs")).exists());
    EXPECT_EQ(DocsFolder(db()), folder() + QStringLiteral("docs/"));
    EXPECT_TRUE(QDir(folder() + QStringLiteral("docs")).exists());
}

TEST(HrDocumentsFileNames, OnlyLatinLettersDigitsAndUnderscoreUpTo20)
{
    // The last name has exactly 20 characters, 5 + 10 + 5, the longest allowed.
    for (const char *good : {"trDog12", "dopSpor_3", "A", "prekr0123456789abcde"}) {
        SCOPED_TRACE(good);
        EXPECT_EQ(ErrorOf([&] { CheckDocFileName(QString::fromUtf8(good)); }), QString());
    }
    // The second name is the longest good one plus "f", 21 characters. The separators and dots
    // matter because the name becomes part of a path: "../x" would leave the folder of the
    // documents.
    for (const char *bad : {"", "prekr0123456789abcdef", "../x", "a/b", "a\\b", "a b", "a.rtf", "договор", "x-1",
                            "trDog%"}) {
        SCOPED_TRACE(bad);
        const QString error = ErrorOf([&] { CheckDocFileName(QString::fromUtf8(bad)); });
        // Only the start of the message is compared, up to the quoted name; text may follow it.
        EXPECT_TRUE(error.startsWith(QStringLiteral("Невалидно име на файл на документ: \"")
                                     + QString::fromUtf8(bad) + QStringLiteral("\".")))
            << error.toStdString();
    }
}

} // namespace
