/*
 * Renders small reports with TMvkPrinter and inspects the jobs that reach a recording output,
 * along with the messages that reach a sink. A test sets up the printer, renders, calls Print with
 * a request and then reads output.jobs() and sink.texts(). Text reports and owner-drawn pages are
 * both covered, and the last test looks at the settings when there is no printer catalogue.
 */
#include <QPainter>

#include "ReportFixture.h"
#include "TMvkPrinter.h"

namespace {

class PrinterOutput : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        printer.SetIniFileName(QString());
    }

    // A text report of `n` numbered lines whose pages hold `rows` body lines.
    void textReport(int n, int width = 0)
    {
        QStringList lines = numbered(n);
        // One very long first line makes the report wider than a page, so its pages split into
        // strips. With width 0 the numbered lines stay as they are.
        if (width > 0)
            lines[0] = QString(width, QLatin1Char('w'));
        printer.SetTextFile(writeReport(QStringLiteral("r.txt"), lines));
        printer.Render();
    }

    TMvkPrinter printer;
};

} // namespace

TEST_F(PrinterOutput, TheJobCarriesPrinterPaperOrientationAndTitle)
{
    printer.SetTitle(QStringLiteral("Ведомост"));
    printer.SetOrientation(TOrientation::poLandscape);
    printer.SetPaperSize(TPaperSize::A5);
    textReport(10);
    ASSERT_TRUE(printer.Print(TPrintRequest()));
    ASSERT_EQ(output.jobs().size(), 1u);
    const TPrintJob &job = output.jobs()[0];
    EXPECT_EQ(job.printer.name, FakePrinterCatalogue::pdfPrinterName());
    EXPECT_EQ(job.paperSize, TPaperSize::A5);
    // Sizes are in tenths of a millimetre and stay upright: A5 is 148 by 210 mm even in landscape,
    // because the orientation travels in its own field.
    EXPECT_EQ(job.paperWidth, 1480);
    EXPECT_EQ(job.paperLength, 2100);
    EXPECT_EQ(job.orientation, TOrientation::poLandscape);
    EXPECT_EQ(job.title, QStringLiteral("Ведомост"));
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].size, printer.PaperPixels());
    EXPECT_EQ(job.pages[0].leftMm, 0);
}

TEST_F(PrinterOutput, EachCopyIsItsOwnJob)
{
    textReport(200);
    // The request below ends at page 3, and a text report refuses a range that runs past its last
    // page.
    ASSERT_GE(printer.PageCount(), 3);
    TPrintRequest request;
    request.copies = 2;
    request.from = 2;
    request.to = 3;
    ASSERT_TRUE(printer.Print(request));
    ASSERT_EQ(output.jobs().size(), 2u);
    // Pages 2 and 3 give two pages, repeated in full in the second job.
    EXPECT_EQ(output.jobs()[0].pages.size(), 2u);
    EXPECT_EQ(output.jobs()[1].pages.size(), 2u);
}

TEST_F(PrinterOutput, ARangePrintsEveryStripOfEachPageInTurn)
{
    textReport(200, 300);
    const int strips = printer.Strips();
    ASSERT_GE(strips, 2);
    TPrintRequest request;
    request.from = 1;
    request.to = 2;
    ASSERT_TRUE(printer.Print(request));
    ASSERT_EQ(output.jobs().size(), 1u);
    // Strips multiply the pages of one job and do not open new jobs: 2 pages of 2 strips would
    // give 4 job pages.
    EXPECT_EQ(int(output.jobs()[0].pages.size()), 2 * strips);
}

TEST_F(PrinterOutput, ASinglePagePrintsOneStrip)
{
    textReport(10, 300);
    TPrintRequest request;
    // With range off, page and strip choose the single piece to print, so the wide report yields
    // one job page.
    request.range = false;
    request.page = 1;
    request.strip = 1;
    ASSERT_TRUE(printer.Print(request));
    ASSERT_EQ(output.jobs().size(), 1u);
    EXPECT_EQ(output.jobs()[0].pages.size(), 1u);
}

TEST_F(PrinterOutput, APageOutsideTheReportPrintsNothingAndSaysSo)
{
    textReport(10);
    TPrintRequest request;
    request.from = 1;
    request.to = 2;
    // Ten lines fill one page, so a range to 2 is refused as a whole and page 1 is not printed
    // either. Print still returns true; the message in the sink is what tells the user.
    ASSERT_TRUE(printer.Print(request));
    EXPECT_TRUE(output.jobs().empty());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Невалидна страница!")});
}

TEST_F(PrinterOutput, AFailingPrinterShowsItsError)
{
    textReport(10);
    output.failWith(QStringLiteral("Принтерът не отговаря."));
    // Print returns true here as well, so its result does not show that the output failed.
    ASSERT_TRUE(printer.Print(TPrintRequest()));
    EXPECT_TRUE(output.jobs().empty());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Принтерът не отговаря.")});
}

TEST_F(PrinterOutput, OwnerDrawnPagesCarryTheirMarginsAndAMissingPageWarns)
{
    printer.SetSprVid(TSprVid::svOwnerDraw);
    printer.Margins().SetLeft(10);
    printer.Margins().SetTop(12);
    printer.SetOnPaintPage([](int width, int height, TMetafilePageList &pages) {
        for (int i = 0; i < 2; ++i) {
            TMetafile &page = pages.AddPage();
            // The size is set before painting starts. The painter is destroyed at the end of each
            // pass, which finishes the picture before the next page is added.
            page.SetSize(QSize(width, height));
            QPainter painter(&page.Picture());
            painter.drawRect(0, 0, width - 1, height - 1);
        }
    });
    printer.UpdateLayout(true, true, true);
    printer.Render();
    ASSERT_EQ(printer.PageCount(), 2);
    TPrintRequest request;
    request.from = 1;
    request.to = 3;
    // Unlike a text report, owner-drawn output prints the pages that exist, here 2 of the 3
    // requested, and adds a message about the missing one.
    ASSERT_TRUE(printer.Print(request));
    ASSERT_EQ(output.jobs().size(), 1u);
    const TPrintJob &job = output.jobs()[0];
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[0].leftMm, 10);
    EXPECT_EQ(job.pages[0].topMm, 12);
    EXPECT_EQ(job.pages[0].size, printer.OwnerDrawSizePixels());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Вътрешна грешка 0103311.")});
}

TEST_F(PrinterOutput, WithoutPrintersTheSettingsWorkOnA4)
{
    // The catalogue is read when the renderer is made.
    IPrinterCatalogue *installed = SetPrinterCatalogue(nullptr);
    TMvkPrinter bare;
    // The fixture's catalogue goes back before the checks, so a failing check cannot leave later
    // tests without one.
    SetPrinterCatalogue(installed);
    EXPECT_TRUE(bare.PrinterSettings().NoPrinter());
    EXPECT_EQ(bare.PaperSize(), TPaperSize::A4);
    EXPECT_EQ(bare.PaperWidth(), 2100);
    EXPECT_EQ(bare.PaperLength(), 2970);
    EXPECT_FALSE(bare.PrinterSettings().Supported(TPaperSize::A3));
    EXPECT_TRUE(bare.PrinterSettings().Supported(TPaperSize::Env10));
}
