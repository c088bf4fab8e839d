/*
 * Checks two HTML forms, each built by GenerateSpr from a bag of named values. For the printout
 * the bag starts with a row id and Bulstat, and the columns of the dolmUv62 row are added to that
 * same bag. The cover letter starts from a bag filled by FillParams and takes the authorised
 * person from what WriteUplnLice stored. Values are escaped in the page, so the tests look at both
 * the bag and the HTML.
 */
#include <QDate>

#include <gtest/gtest.h>

#include "BrowserRecorder.h"
#include "Cp1251.h"
#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "InsertRecord.h"
#include "ScopedProgramFolder.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "TFirmaInfo.h"
#include "TQdVariantHash.h"
#include "TUv62PridPismInfo.h"
#include "TUv62_PridPism.h"
#include "TUv62_Print.h"
#include "UplnLice.h"

namespace {

// A name the bag lacks comes back as a marker, so a comparison with an empty string also proves
// that the name is there.
QString text(const TQdVariantHash &bag, const char *name)
{
    const QVariant *box = nullptr;
    return bag.FindBox(QString::fromLatin1(name), box) ? box->toString() : QStringLiteral("<missing>");
}

class Uv62ReportsTest : public FirmFolderFixture
{
protected:
    // SurName and DogSrok are left out on purpose: the printout test expects them in the bag as
    // empty values. The names carry angle brackets, an apostrophe and an ampersand to exercise the
    // escaping. The id is read back as the highest one, which is this row only while ids grow.
    int addNotification()
    {
        InsertRecord(db(), QStringLiteral("dolmUv62"),
                     {{QStringLiteral("KodKor"), 1}, {QStringLiteral("TipDoc"), 3}, {QStringLiteral("IsLn4"), 0},
                      {QStringLiteral("EGN"), QStringLiteral("7501011234")},
                      {QStringLiteral("FirstName"), QStringLiteral("Петър <Пепи>")},
                      {QStringLiteral("Family"), QStringLiteral("О'Нийл & син")}, {QStringLiteral("DogOsnov"), 10},
                      {QStringLiteral("DogNomer"), QStringLiteral("12/2009")},
                      {QStringLiteral("DogDate"), QStringLiteral("2009-02-03")},
                      {QStringLiteral("DogVuznagr"), 1234.5}, {QStringLiteral("ImeDluj"), QStringLiteral("Счетоводител")},
                      {QStringLiteral("DateEnd"), QStringLiteral("2009-06-30")}});
        return db().scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    }

    ScopedProgramFolder program;
    RecordingMessageSink sink;
};

TEST_F(Uv62ReportsTest, PrintoutPutsEveryColumnIntoTheBagAndEscapesTheValues)
{
    const int id = addNotification();
    TQdVariantHash bag;
    bag.SetInteger(QStringLiteral("UvedID"), id);
    bag.SetString(QStringLiteral("Bulstat"), QStringLiteral("121212121"));
    TUv62_Print report(db());
    const QString html = report.GenerateSpr(bag);

    EXPECT_EQ(bag.GetInteger(QStringLiteral("ID")), id);
    // Stored as KodKor and asked for in lower case: bag names ignore case.
    EXPECT_EQ(bag.GetInteger(QStringLiteral("kodkor")), 1);
    EXPECT_EQ(bag.GetDate(QStringLiteral("DogDate")), QDate(2009, 2, 3));
    EXPECT_DOUBLE_EQ(bag.GetFloat(QStringLiteral("DogVuznagr")), 1234.5);
    EXPECT_EQ(text(bag, "SurName"), QString());
    EXPECT_EQ(text(bag, "DogSrok"), QString());
    EXPECT_EQ(report.GetTitle(), QStringLiteral("Уведомление по чл.62, ал.4 от КТ"));

    // Short values are sought with the tag brackets around them, since a bare 10 would also be
    // found inside 7501011234. Dates change form on the way: 2009-02-03 in the row is 03.02.2009
    // on the page.
    for (const char *text : {"Уведомление по чл. 62, ал. 5 от КТ", "Приложение № 1", "УВЕДОМЛЕНИЕ",
                             "по чл. 62, ал. 4 от Кодекса на труда", "НАЦИОНАЛНА АГЕНЦИЯ ЗА ПРИХОДИТЕ",
                             "Данни за работодателя", "Данни за наетото лице", "Данни за трудовия договор",
                             "ЕИК по БУЛСТАТ</td><td>121212121<", "Петър &lt;Пепи&gt;", "О&#39;Нийл &amp; син",
                             ">10<", ">12/2009<", ">03.02.2009<", ">1234.50<", ">30.06.2009<",
                             "Подпис на ръководител", "Дата, Печат", "charset=windows-1251"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(html.contains(QStringLiteral("<!--?")));
}

TEST_F(Uv62ReportsTest, PrintoutWithoutUvedIdRaisesTheBagsError)
{
    TQdVariantHash bag;
    TUv62_Print report(db());
    try {
        report.GenerateSpr(bag);
        // FAIL returns from the test, so the handler below sees only what GenerateSpr raised.
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'UvedID' липсва"));
    }
}

TEST_F(Uv62ReportsTest, PrintoutOpensInTheBrowserInCodePage1251)
{
    BrowserRecorder browser;
    const int id = addNotification();
    TQdVariantHash bag;
    bag.SetInteger(QStringLiteral("UvedID"), id);
    bag.SetString(QStringLiteral("Bulstat"), QStringLiteral("121212121"));
    const FolderDb folderDb = db();
    THtmlSpr::ShowSpr([folderDb] { return std::make_unique<TUv62_Print>(folderDb); }, &bag);
    // Bytes are compared, not decoded text: a Cyrillic letter takes one byte in this code page and
    // two in UTF-8, so a page saved as UTF-8 would not match.
    const QByteArray bytes = BrowserRecorder::bytesOf(browser.openedFile());
    EXPECT_TRUE(bytes.contains(Cp1251::fromUnicode(u"Петър &lt;Пепи&gt;")));
}

TEST_F(Uv62ReportsTest, CoverLetterNamesTheFirmTheCountsAndThePersonChosenLast)
{
    TFirmaInfo firm;
    firm.Bulstat = QStringLiteral("121212121");
    firm.PostCode = 1000;
    firm.Adres = QStringLiteral("ул. \"Витоша\" 1");
    firm.FRCPodrazdel = QStringLiteral("София-град");
    firm.Telefon = QStringLiteral("02/123456");
    TQdVariantHash bag;
    // The three counts go in as Redovni, Korekcii, Zalichav. The firm's name enters the bag
    // unescaped and joined to the town with a dash; its angle brackets are escaped only in the
    // HTML.
    TUv62_PridPism::FillParams(bag, firm, QStringLiteral("Фирма <ООД>"), QStringLiteral("София"),
                               TUv62PridPismInfo{2, 1, 0});
    EXPECT_EQ(text(bag, "Firma"), QStringLiteral("Фирма <ООД> - София"));
    EXPECT_EQ(text(bag, "PostCode"), QStringLiteral("1000"));
    EXPECT_EQ(text(bag, "email"), QString());
    EXPECT_EQ(bag.GetInteger(QStringLiteral("Redovni")), 2);
    EXPECT_EQ(bag.GetInteger(QStringLiteral("Korekcii")), 1);
    EXPECT_EQ(bag.GetInteger(QStringLiteral("Zalichav")), 0);

    // Both people are stored after FillParams has run, so the letter has to fetch the person
    // later, when the report is made. Number 1 is written first and 4 last, and the name under 1
    // must not show.
    TUplnInfo other;
    other.Ime = QStringLiteral("Друг");
    WriteUplnLice(other, 1);
    TUplnInfo chosen;
    chosen.Ime = QStringLiteral("Мария <Иванова>");
    chosen.EGN = QStringLiteral("8001011234");
    chosen.LK_Nomer = QStringLiteral("123456789");
    chosen.LK_Data = QStringLiteral("01.02.2005");
    WriteUplnLice(chosen, 4);
    TUv62_PridPism report;
    const QString html = report.GenerateSpr(bag);
    for (const char *text : {"ПРИДРУЖИТЕЛНО ПИСМО", "(Подаване на уведомление по чл.62, ал.4 от Кодекса на труда)",
                             "Фирма &lt;ООД&gt; - София", "ул. &quot;Витоша&quot; 1", "София-град", "02/123456",
                             ">2<", ">1<", ">0<", "приложение № 5", "Мария &lt;Иванова&gt;", "8001011234",
                             "123456789", ", издадена на: 01.02.2005", "два екземпляра"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(html.contains(QStringLiteral("Друг")));
    EXPECT_EQ(report.GetTitle(), QStringLiteral("Придружително писмо за уведомления по чл.62"));
}

TEST_F(Uv62ReportsTest, CoverLetterWithoutAnAuthorisedPersonLeavesThePersonEmpty)
{
    TQdVariantHash bag;
    TUv62_PridPism::FillParams(bag, TFirmaInfo(), QStringLiteral("Фирма"), QStringLiteral("Русе"), {});
    TUv62_PridPism report;
    const QString html = report.GenerateSpr(bag);
    // No person is stored in this test, so it relies on nothing being carried over from the one
    // above. The labels are still printed, with nothing after them.
    EXPECT_EQ(text(bag, "lice"), QString());
    EXPECT_TRUE(html.contains(QStringLiteral("ЛК No:</td><td>, издадена на: </td>")));
}

} // namespace
