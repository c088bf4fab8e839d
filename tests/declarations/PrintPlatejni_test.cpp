// Printing the payment orders: the settings in "dolm.ini", the dialog
// "Изберете принтер", the payer record and the preview's pages, down to a PDF
// printed from the preview.
#include "PrintPlatejni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakePrinterCatalogue.h"
#include "FirmFolderFixture.h"
#include "FolderDataMod.h"
#include "InsertRecord.h"
#include "ModalDriver.h"
#include "PlatejniPrintSettings.h"
#include "QStringPrinter.h"
#include "QtPrinterPageOutput.h"
#include "RecordingMessageSink.h"
#include "RecordingPreviewWindow.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TIniFile.h"
#include "TMvkPrintPrw.h"
#include "TMvkPrinter.h"
#include "TPlatFirmaInfo.h"
#include "TPlatPrintForm.h"

namespace {

// Gives the standard output of the program, or an empty string if it does not start, runs longer
// than 60 seconds or exits with an error. Callers see the failure through the missing text or
// file.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A file that cannot be opened reads as empty, the same as a file without content.
QByteArray fileBytes(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Clicks the first button whose text equals the caption exactly. A missing button marks the test
// as failed but does not stop it, since ADD_FAILURE is not fatal.
void press(QDialog &dialog, const QString &caption)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == caption) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// A firm folder with its name, town and firm record, opened in the data module,
// a current folder of its own for "dolm.ini", the fake printers and a preview
// that records what it shows.
class PrintPlatejniTest : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        ASSERT_TRUE(m_work.isValid());
        // Saved before the change below, because TearDown has to lead the process back out of the
        // temporary folder before that folder is deleted with the fixture.
        m_savedCurrent = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_work.path()));
        // The firm's name and town.
        db().exec(QStringLiteral("insert into dolmConfig (ID, Content) values (15, ?), (16, ?)"),
                  {QStringLiteral("  Ромашка ООД "), QStringLiteral("Плевен")});
        m_op = std::make_unique<TDolmOperator>(db());
        // Eleven digits, so that the printed pages can show the cut to ten. The spaces around the
        // firm's name above serve the trimming in the same way.
        setFirm(QStringLiteral("12345678901"), false);
        m_dataMod.open(folder(), db());
    }
    void TearDown() override
    {
        // The data module and the operator both work on the folder's database, so they are let go
        // before the base class tears it down.
        m_dataMod.close();
        m_op.reset();
        // The output set here during construction is a member of the fixture. Putting the previous
        // one back keeps the global setting from pointing at a destroyed object.
        SetPrinterPageOutput(m_previousOutput);
        QDir::setCurrent(m_savedCurrent);
        FirmFolderFixture::TearDown();
    }

    void setFirm(const QString &bulstat, bool budget)
    {
        TFirmaInfo firm;
        // Starts from the stored record, so only the BULSTAT and the budget flag differ after the
        // save. It needs m_op, which SetUp creates before its own call.
        m_op->GetFirmaInfo(firm);
        firm.Bulstat = bulstat;
        firm.Budget = budget;
        m_op->SaveFirmaInfo(firm);
    }

    // An order of May 2006 to a recipient at another bank; returns its ID.
    int addOrder(const QString &poluchIme, const QVariant &dataPodava, double suma = 1234.5)
    {
        // An invalid QVariant for dataPodava stores an order without a date. Podat_Smetka is the
        // same ten digits as the firm's BULSTAT after the cut, so a search of the printed text for
        // "1234567890" finds both; changing either value changes the counts expected of the pages.
        InsertRecord(db(), QStringLiteral("dolmPlatejni"),
                     {{QStringLiteral("Godina_Mesec"), QStringLiteral("2006-05-01")},
                      {QStringLiteral("Generated"), 1},
                      {QStringLiteral("Paragraph"), QStringLiteral("111212")},
                      {QStringLiteral("Podat_Banka"), QStringLiteral("Банка ДСК")},
                      {QStringLiteral("Podat_BKod"), QStringLiteral("STSABGSF")},
                      {QStringLiteral("Podat_IBAN"), QStringLiteral("BG80BNBG96611020345678")},
                      {QStringLiteral("Podat_Smetka"), QStringLiteral("1234567890")},
                      {QStringLiteral("MiastoPodava"), QStringLiteral("Плевен")},
                      {QStringLiteral("DataPodava"), dataPodava},
                      {QStringLiteral("Poluch_Ime"), poluchIme},
                      {QStringLiteral("Poluch_Banka"), QStringLiteral("БНБ - Плевен")},
                      {QStringLiteral("Poluch_BKod"), QStringLiteral("BNBGBGSD")},
                      {QStringLiteral("Poluch_IBAN"), QStringLiteral("BG44UNCR70001512345678")},
                      {QStringLiteral("SUMA"), suma},
                      {QStringLiteral("Osnovanie"), QStringLiteral("Данък върху доходите")},
                      {QStringLiteral("Per_BegDate"), QStringLiteral("2006-05-01")},
                      {QStringLiteral("Per_EndDate"), QStringLiteral("2006-05-31")},
                      {QStringLiteral("Vid"), 1}});
        return lastId();
    }
    int lastId() const
    {
        // An aggregate gives one row even for an empty table; its null value turns into 0.
        QSqlQuery q = db().exec(QStringLiteral("select max(ID) from dolmPlatejni"));
        return q.next() ? q.value(0).toInt() : 0;
    }
    QList<int> threeOrders(const QVariant &lastDate)
    {
        // The orders are inserted in list order, so the last ID belongs to the order with the
        // given date. The other two have 10 June and no date, which lets a test see that they do
        // not decide the form.
        return {addOrder(QStringLiteral("Получател 1"), QStringLiteral("2006-06-10")),
                addOrder(QStringLiteral("Получател 2"), QVariant()),
                addOrder(QStringLiteral("Получател 3"), lastDate)};
    }

    // Runs the printing with the dialog answered by the action.
    bool print(const QList<int> &ids, const std::function<void(TPlatPrintForm &)> &action)
    {
        // The driver must exist before the call below, because the dialog is modal and the call
        // does not return until the action has closed it.
        ModalDriver<TPlatPrintForm> driver(action);
        const bool shown = PrintPlatejni(nullptr, *m_op, ids);
        // Every caller of this helper expects the dialog to appear. The case without orders sets
        // up its own driver instead.
        EXPECT_TRUE(driver.ran());
        return shown;
    }
    static std::function<void(TPlatPrintForm &)> choose(TPlatLayout layout)
    {
        // The layout is captured by value, since the action runs after choose() has returned.
        return [layout](TPlatPrintForm &form) {
            form.LayoutButton(layout)->click();
            press(form, QStringLiteral("Печат"));
        };
    }

    // While the preview is open, prints every page into the PDF file.
    void printToPdf()
    {
        // Without a file name set on the fake printer there would be no known place to read the
        // result from. The setting and the hook below stay in force, so a test calls this once
        // before its loop.
        catalogue.printer(FakePrinterCatalogue::pdfPrinterName()).pdfOutputFile = pdf;
        preview.setWhileOpen([](TMvkPrintPrw &prw) {
            TPrintRequest request;
            // The end of the range comes from the preview itself, so the same hook suits any
            // layout, such as two pages for three orders placed two to a page.
            request.to = prw.Printer().PageCount();
            EXPECT_TRUE(prw.Printer().Print(request));
        });
    }
    QStringList pdfPages() const
    {
        // pdftotext ends each page with a form feed, so two pages split into three pieces, the
        // last one empty. If the tool fails, the single empty piece is dropped as well and the
        // list is empty, which the callers' page count then reports.
        QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                .split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    // Resolved against the current folder at each call, so it names the test's own file only after
    // SetUp has changed the folder.
    QString ini() const { return QDir::current().absoluteFilePath(QStringLiteral("dolm.ini")); }

    RecordingMessageSink sink;
    FakePrinterCatalogue catalogue;
    RecordingPreviewWindow preview;
    QtPrinterPageOutput pdfOutput;
    // Installs the PDF output while the fixture is being constructed and keeps the one it
    // replaces. It has to stand after pdfOutput, whose address it passes on.
    IPrinterPageOutput *m_previousOutput = SetPrinterPageOutput(&pdfOutput);
    // Declared before pdf, because members are initialised in this order and the path of pdf is
    // built from this folder.
    QTemporaryDir m_work;
    const QString pdf = m_work.filePath(QStringLiteral("orders.pdf"));
    std::unique_ptr<TDolmOperator> m_op;

private:
    QString m_savedCurrent;
    FolderDataMod m_dataMod;
};

} // namespace

TEST(PlatejniPrintSettings, ReadWithDefaultsAndWrittenBackWithTheTextKeysUnchanged)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dolm.ini"));
    // The new folder has no such file yet, so the reading has to fall back on the defaults.
    EXPECT_EQ(ReadPlatejniPrintSettings(file), TPlatejniPrintSettings{});
    const TPlatejniPrintSettings defaults;
    EXPECT_EQ(defaults.Init, QStringLiteral("#18"));
    EXPECT_EQ(defaults.Finit, QStringLiteral("#15"));
    EXPECT_EQ((std::tuple{defaults.Top, defaults.Bottom, defaults.Left, defaults.NoHighlight}),
              (std::tuple{1, 3, 2, false}));

    TIniFile ini(file);
    // A key of another section, there to show at the end that saving the print settings leaves the
    // rest of the file alone.
    ini.WriteString(QStringLiteral("Options"), QStringLiteral("Koop"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("PlatejniText"), QStringLiteral("Init"), QStringLiteral("#27#64"));
    ini.WriteInteger(QStringLiteral("PlatejniText"), QStringLiteral("Top"), 5);
    ini.WriteBool(QStringLiteral("Platejni"), QStringLiteral("NoHighlight"), true);
    ini.WriteString(QStringLiteral("Platejni"), QStringLiteral("Type"), QStringLiteral("Text"));
    TPlatejniPrintSettings settings = ReadPlatejniPrintSettings(file);
    EXPECT_TRUE(settings.NoHighlight);
    EXPECT_EQ(settings.Init, QStringLiteral("#27#64"));
    EXPECT_EQ(settings.Top, 5);
    // Left is not in the file, so its default of 2 stays beside the values that were read.
    EXPECT_EQ(settings.Left, 2);

    settings.PrinterName = QStringLiteral("Canon_LBP");
    settings.NoHighlight = false;
    WritePlatejniPrintSettings(file, settings);
    EXPECT_EQ(ReadPlatejniPrintSettings(file), settings);
    // The file said "Text" before; saving sets the type to "Graphical" whatever stood there.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Platejni"), QStringLiteral("Type"), QString()),
              QStringLiteral("Graphical"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Platejni"), QStringLiteral("NoHighlight"), QString()),
              QStringLiteral("0"));
    QStringList text;
    ini.ReadSectionValues(QStringLiteral("PlatejniText"), text);
    // Keys already in the section keep their place and value, and the missing ones are added after
    // them with their defaults. That is why Init and Top come first.
    EXPECT_EQ(text, (QStringList{"Init=#27#64", "Top=5", "Finit=#15", "Bottom=3", "Left=2"}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Options"), QStringLiteral("Koop"), QString()), QStringLiteral("1"));
}

TEST(PlatejniPrintSettings, ThePrinterListStartsAtTheSavedPrinterElseTheDefault)
{
    const QStringList printers{"Canon_LBP", "HP_LaserJet", "PDF"};
    // The choice goes from the saved printer to the default, then to the first in the list, and
    // ends with an empty name for an empty list. The saved name counts only if the printer is
    // still installed.
    EXPECT_EQ(PresetPlatPrinter(printers, "PDF", "HP_LaserJet"), QStringLiteral("HP_LaserJet"));
    EXPECT_EQ(PresetPlatPrinter(printers, "PDF", "Gone_Printer"), QStringLiteral("PDF"));
    EXPECT_EQ(PresetPlatPrinter(printers, "PDF", QString()), QStringLiteral("PDF"));
    EXPECT_EQ(PresetPlatPrinter(printers, QString(), "Gone_Printer"), QStringLiteral("Canon_LBP"));
    EXPECT_EQ(PresetPlatPrinter({}, QString(), "Gone_Printer"), QString());
}

TEST(TPlatFirmaInfo, NameAndTownTrimmedAndABulstatOfElevenCut)
{
    struct Case {
        const char *bulstat;
        const char *printed;
    };
    const Case cases[] = {
        {"121212121", "121212121"},
        {"12345678901", "1234567890"},
        {" 12345678901 ", "1234567890"},
        {"1212121210001", "1212121210001"},
        {"", ""},
    };
    // The length is taken after trimming: " 12345678901 " has thirteen characters but is cut to
    // ten as a number of eleven. A real thirteen, like a nine or an empty value, passes unchanged.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bulstat);
        TFirmaInfo firm;
        firm.Bulstat = QString::fromUtf8(c.bulstat);
        firm.NDR = QStringLiteral("5551234");
        const TPlatFirmaInfo payer =
            MakePlatFirmaInfo(firm, QStringLiteral(" Ромашка ООД  "), QStringLiteral(" Плевен "));
        EXPECT_EQ(payer, (TPlatFirmaInfo{QStringLiteral("Ромашка ООД - Плевен"), QString::fromUtf8(c.printed),
                                         QStringLiteral("5551234")}));
    }
}

TEST_F(PrintPlatejniTest, TheDialogOffersTheGraphicOrderAndTwoSamePerPageWithThePrintersHidden)
{
    // The catalogue already holds the PDF printer, so this makes two. The default is the new one,
    // which tells a fallback to the default apart from the saved PDF printer.
    catalogue.addPrinter(TPrinterInfo{QStringLiteral("HP_LaserJet")});
    catalogue.setDefault(QStringLiteral("HP_LaserJet"));
    for (const QString &saved : {QStringLiteral("PDF Test Printer"), QStringLiteral("Gone")}) {
        SCOPED_TRACE(saved.toStdString());
        TPlatejniPrintSettings settings;
        settings.PrinterName = saved;
        settings.NoHighlight = true;
        TPlatPrintForm form(settings);
        // Children of a form that is not shown are never visible, so without this the checks for
        // hidden printers and check boxes would pass for the wrong reason.
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Изберете принтер"));
        QStringList options;
        // The star marks a checked button. Two can carry it at once, as the kind of order and the
        // layout are separate choices.
        for (const QRadioButton *button : form.findChildren<QRadioButton *>())
            options << button->text() + (button->isChecked() ? QStringLiteral(" *") : QString());
        EXPECT_EQ(options, (QStringList{"Графично платежно *", "По две еднакви на страница *",
                                        "По две различни на страница", "По едно на страница"}));
        EXPECT_FALSE(form.Printers()->isVisible());
        EXPECT_EQ(form.Printers()->count(), 2);
        EXPECT_EQ(form.Settings().PrinterName, saved == QStringLiteral("Gone") ? QStringLiteral("HP_LaserJet") : saved);
        // No check box is visible to the user, yet the value has to come through the form
        // unchanged, or saving would lose it.
        EXPECT_TRUE(form.Settings().NoHighlight);
        EXPECT_EQ(form.Layout(), TPlatLayout::TwoSame);
        for (const QCheckBox *box : form.findChildren<QCheckBox *>())
            EXPECT_FALSE(box->isVisible());
    }
}

// Three orders in each layout: the pages, their orientation, the paper and the
// margins of the preview, and the choices in "dolm.ini".
TEST_F(PrintPlatejniTest, EachLayoutGivesItsPagesAndIsRememberedInTheSettings)
{
    struct Case {
        const char *name;
        TPlatLayout layout;
        int pages;
        TOrientation orientation;
    };
    const Case cases[] = {
        {"two_same", TPlatLayout::TwoSame, 3, TOrientation::poLandscape},
        {"two_different", TPlatLayout::TwoDifferent, 2, TOrientation::poLandscape},
        {"one_per_page", TPlatLayout::OnePerPage, 3, TOrientation::poPortrait},
    };
    TIniFile(ini()).WriteString(QStringLiteral("PlatejniText"), QStringLiteral("Finit"), QStringLiteral("#12"));
    // A printer that is not installed, so the first pass has to replace the name in the file; the
    // later passes find the PDF printer already saved.
    TIniFile(ini()).WriteString(QStringLiteral("Platejni"), QStringLiteral("PrinterName"), QStringLiteral("Gone"));
    const QList<int> ids = threeOrders(QVariant());
    // The recorder keeps its showings over the whole loop, so the expected number grows by one in
    // each pass. Three orders give three pages in the layouts with one order to a page, and two
    // when a page takes two different ones.
    std::size_t showings = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(print(ids, choose(c.layout)));
        ASSERT_EQ(preview.showings().size(), ++showings);
        const RecordingPreviewWindow::Showing &shown = preview.showings().back();
        EXPECT_EQ(shown.title, QStringLiteral("Платежни"));
        EXPECT_EQ(shown.pageCount, c.pages);
        EXPECT_EQ(shown.orientation, c.orientation);
        EXPECT_EQ(shown.paperSize, TPaperSize::A4);
        EXPECT_EQ((std::tuple{shown.marginLeft, shown.marginRight, shown.marginTop, shown.marginBottom}),
                  (std::tuple{5, 5, 4, 4}));
        const TIniFile file(ini());
        EXPECT_EQ(file.ReadString(QStringLiteral("Platejni"), QStringLiteral("PrinterName"), QString()),
                  FakePrinterCatalogue::pdfPrinterName());
        EXPECT_EQ(file.ReadString(QStringLiteral("Platejni"), QStringLiteral("Type"), QString()),
                  QStringLiteral("Graphical"));
        EXPECT_EQ(file.ReadString(QStringLiteral("PlatejniText"), QStringLiteral("Finit"), QString()),
                  QStringLiteral("#12"));
    }
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PrintPlatejniTest, CancelNoOrdersAndNoPrinterInstalled)
{
    TIniFile(ini()).WriteString(QStringLiteral("Platejni"), QStringLiteral("PrinterName"), QStringLiteral("Gone"));
    const QByteArray before = fileBytes(ini());
    const int id = addOrder(QStringLiteral("Получател 1"), QVariant());

    EXPECT_FALSE(print({id}, [](TPlatPrintForm &form) { press(form, QStringLiteral("Отказ")); }));
    EXPECT_TRUE(preview.showings().empty());
    // Compared byte for byte: had cancelling saved the settings, the name "Gone" would have been
    // replaced by an installed printer.
    EXPECT_EQ(fileBytes(ini()), before);

    {
        // Should a dialog appear after all, rejecting it lets the test end with a failure instead
        // of waiting for an answer.
        ModalDriver<TPlatPrintForm> driver([](TPlatPrintForm &form) { form.reject(); });
        EXPECT_FALSE(PrintPlatejni(nullptr, *m_op, {}));
        EXPECT_FALSE(driver.ran()) << "no dialog without orders";
    }
    EXPECT_TRUE(preview.showings().empty());

    IPrinterCatalogue *fake = SetPrinterCatalogue(nullptr);
    EXPECT_TRUE(print({id}, choose(TPlatLayout::OnePerPage)));
    // Put back before the ASSERT below, which could leave the test early. With no printers to
    // choose from, the preview still opens and the saved name stays as it was.
    SetPrinterCatalogue(fake);
    ASSERT_EQ(preview.showings().size(), 1u);
    EXPECT_EQ(preview.showings()[0].pageCount, 1);
    EXPECT_EQ(TIniFile(ini()).ReadString(QStringLiteral("Platejni"), QStringLiteral("PrinterName"), QString()),
              QStringLiteral("Gone"));
}

// The form follows the date of submission of the last order printed; the pages
// printed from the preview name the payer with the BULSTAT cut to ten characters.
TEST_F(PrintPlatejniTest, TheLastOrdersDateChoosesTheFormOfThePrintedPages)
{
    struct Case {
        const char *name;
        QVariant lastDate;
        bool budget;
    };
    // The first order is dated 10 June in every case, later than the last order of the first case,
    // and still all three orders there come out on the budget form.
    const Case cases[] = {
        {"first_of_june", QStringLiteral("2006-06-01"), true},
        {"third_of_june", QStringLiteral("2006-06-03"), false},
        {"no_date", QVariant(), false},
    };
    printToPdf();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("delete from dolmPlatejni"));
        // Removes the pages of the previous case, so that a print that writes nothing cannot be
        // judged by them.
        QFile::remove(pdf);
        const QList<int> ids = threeOrders(c.lastDate);
        ASSERT_TRUE(print(ids, choose(TPlatLayout::TwoDifferent)));
        const QStringList pages = pdfPages();
        ASSERT_EQ(pages.size(), 2);
        const QString all = pages.join(QLatin1Char('\f'));
        // The phrase stands once on each order, so the count shows that all three use one form and
        // none is mixed in.
        EXPECT_EQ(all.count(QStringLiteral("за плащане към бюджета")), c.budget ? 3 : 0);
        EXPECT_EQ(all.count(QStringLiteral("ВНОСНА БЕЛЕЖКА")), c.budget ? 0 : 3);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Получател 1")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Получател 2")));
        EXPECT_TRUE(pages[1].contains(QStringLiteral("Получател 3")));
        EXPECT_EQ(all.count(QStringLiteral("Ромашка ООД - Плевен")), 3);
        // The budget order has the BULSTAT and the payer's account; the IBAN order
        // takes a BULSTAT of ten characters for an EGN.
        EXPECT_EQ(all.count(QStringLiteral("1234567890")), c.budget ? 6 : 3);
        // The ten digits are also the start of the full eleven, so the count above would accept an
        // uncut BULSTAT; this line rules it out.
        EXPECT_FALSE(all.contains(QStringLiteral("12345678901")));
    }
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

// The budget order's grey fields reach the paper unless "dolm.ini" says no shading.
TEST_F(PrintPlatejniTest, TheBudgetOrdersShadingFollowsTheNoHighlightSetting)
{
    // A date before June 2006 gives the budget form, the one with the shaded fields.
    const int id = addOrder(QStringLiteral("Получател 1"), QStringLiteral("2006-05-30"));
    printToPdf();
    for (bool noHighlight : {false, true}) {
        SCOPED_TRACE(noHighlight);
        TIniFile(ini()).WriteBool(QStringLiteral("Platejni"), QStringLiteral("NoHighlight"), noHighlight);
        QFile::remove(pdf);
        ASSERT_TRUE(print({id}, choose(TPlatLayout::OnePerPage)));
        const QString stem = m_work.filePath(QStringLiteral("page"));
        // At 48 dots per inch an A4 page is about 397 by 561 pixels, enough to measure areas of
        // grey. The tool adds ".pgm" to the stem, and if it fails on the first pass the image
        // below is null.
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("48"), QStringLiteral("-gray"),
                                         QStringLiteral("-singlefile"), pdf, stem});
        const QImage image(stem + QStringLiteral(".pgm"));
        ASSERT_FALSE(image.isNull());
        EXPECT_LT(image.width(), image.height()) << "portrait";
        int grey = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int level = qGray(image.pixel(x, y));
                // Counts the levels from 177 to 197, a band that leaves out white paper and black
                // text.
                grey += level > 0xB0 && level < 0xC6;
            }
        // The shaded fields cover some 15,000 pixels at this resolution; the
        // edges of letters and lines give a few grey pixels too.
        if (noHighlight)
            EXPECT_LT(grey, 3000);
        else
            EXPECT_GT(grey, 10000);
    }
}

// A budget organisation pays no fees code on the IBAN order.
TEST_F(PrintPlatejniTest, TheFirmRecordsBudgetFlagDropsTheFeesCode)
{
    // A date in 2011 gives the IBAN order, where the fees code is printed.
    const int id = addOrder(QStringLiteral("Получател 1"), QStringLiteral("2011-02-14"));
    printToPdf();
    for (bool budget : {false, true}) {
        SCOPED_TRACE(budget);
        setFirm(QStringLiteral("121212121"), budget);
        QFile::remove(pdf);
        ASSERT_TRUE(print({id}, choose(TPlatLayout::OnePerPage)));
        const QStringList pages = pdfPages();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("БИСЕРА")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("14.02.2011")));
        // The word boundaries keep a 002 inside an account or another longer number from counting
        // as the code.
        EXPECT_EQ(pages[0].contains(QRegularExpression(QStringLiteral("\\b002\\b"))), !budget);
    }
}
