// Printing through Qt into PDF files, read back with the poppler tools.
#include <memory>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include "PdfFacts.h"
#include "QtPrinterPageOutput.h"
#include "ReportFixture.h"
#include "TMvkPrinter.h"

namespace {

// The text of each page, as pdftotext lays it out.
QStringList pdfPages(const QString &file)
{
    // pdftotext ends a page with a form feed, so splitting leaves an empty piece behind the last
    // one. It is dropped to make the list size equal the page count.
    QStringList pages = PdfText(file).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Sends each job into a PDF file of its own, so that the tests count jobs.
class NumberedPdfOutput final : public IPrinterPageOutput
{
public:
    // m_previous is declared last, so the pattern, the counter and the inner output are already
    // built when this object is installed as the current output.
    explicit NumberedPdfOutput(QString pattern) : m_pattern(std::move(pattern)), m_previous(SetPrinterPageOutput(this)) {}
    // Hands the slot back to the output that was installed before, which in these tests is the
    // fixture's qtOutput.
    ~NumberedPdfOutput() override { SetPrinterPageOutput(m_previous); }
    void Print(const TPrintJob &job) override
    {
        // The job arrives as const, so the file name is changed in a copy. The counter goes up
        // before it is used: the first job of "copy-%1.pdf" writes copy-1.pdf.
        TPrintJob numbered = job;
        numbered.printer.pdfOutputFile = m_pattern.arg(++m_jobs);
        m_output.Print(numbered);
    }

private:
    QString m_pattern;
    int m_jobs = 0;
    QtPrinterPageOutput m_output;
    IPrinterPageOutput *m_previous;
};

// Sends what TMvkPrinter prints through a real QtPrinterPageOutput into one PDF file in the test
// folder. The output is installed while the members are initialised, before SetUp builds the
// printer.
class PdfOutput : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The target file is put into the catalogue entry before the printer is built. The test of
        // a printer that cannot start keeps the same order by building a second printer after it
        // changes the path.
        catalogue.printer(FakePrinterCatalogue::pdfPrinterName()).pdfOutputFile = pdf;
        printer = std::make_unique<TMvkPrinter>();
        printer->SetIniFileName(QString());
    }
    // Runs before the fixture's members are destroyed, so the installed output never points to a
    // dead qtOutput.
    void TearDown() override { SetPrinterPageOutput(m_previous); }

    void textReport(const QStringList &lines)
    {
        printer->SetTextFile(writeReport(QStringLiteral("r.txt"), lines));
        printer->Render();
    }
    // Prints page 1 to the last page as one range. A true result does not prove that a page came
    // out: the failure tests below get true as well, so callers also look at the messages or the
    // file.
    bool printAll()
    {
        TPrintRequest request;
        request.from = 1;
        request.to = printer->PageCount();
        return printer->Print(request);
    }

    const QString pdf = path(QStringLiteral("job.pdf"));
    QtPrinterPageOutput qtOutput;
    // Has to stay below qtOutput: members are initialised in the order of declaration, and this
    // one hands out the address of the output.
    IPrinterPageOutput *m_previous = SetPrinterPageOutput(&qtOutput);
    std::unique_ptr<TMvkPrinter> printer;
};

struct PaperCase {
    const char *name;
    TOrientation orientation;
    TPaperSize paper;
    // A point is 1/72 inch, so the 210 mm of A4 give 210 / 25.4 * 72 = 595.3.
    double width; // points
    double height;
};

// Takes its parameter through WithParamInterface, because the fixture is already a test class and
// TestWithParam would bring in a second testing::Test base.
class PdfPaper : public PdfOutput, public testing::WithParamInterface<PaperCase>
{
};

} // namespace

TEST_P(PdfPaper, PagesComeOutOnThePaperAndOrientation)
{
    // Paper and orientation are set before textReport renders, so that the page count compared
    // below belongs to this paper.
    printer->SetPaperSize(GetParam().paper);
    printer->SetOrientation(GetParam().orientation);
    textReport(numbered(150));
    ASSERT_GE(printer->PageCount(), 2);
    ASSERT_TRUE(printAll());
    // Print reports a failure as a message and not through its result, so the message list has to
    // be empty. Its text is added to the output if it is not.
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    const PdfFacts facts = PdfInfo(pdf);
    EXPECT_EQ(facts.pages, printer->PageCount());
    EXPECT_NEAR(facts.width, GetParam().width, 1.0);
    EXPECT_NEAR(facts.height, GetParam().height, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Papers, PdfPaper,
                         testing::Values(PaperCase{"A4Portrait", TOrientation::poPortrait, TPaperSize::A4, 595.3, 841.9},
                                         PaperCase{"A4Landscape", TOrientation::poLandscape, TPaperSize::A4, 841.9, 595.3},
                                         PaperCase{"A5Portrait", TOrientation::poPortrait, TPaperSize::A5, 419.5, 595.3},
                                         PaperCase{"A3Landscape", TOrientation::poLandscape, TPaperSize::A3, 1190.6, 841.9}),
                         [](const testing::TestParamInfo<PaperCase> &info) { return std::string(info.param.name); });

TEST_F(PdfOutput, EachPageHoldsItsLinesBetweenHeaderAndFooter)
{
    // %pn stands for the one-based page number, as the checks for each page below show.
    printer->SetHeader({QStringLiteral("Ведомост за заплати, стр. %pn")});
    printer->SetFooter({QStringLiteral("Край на страница %pn")});
    textReport(numbered(150));
    const int pages = printer->PageCount();
    ASSERT_GE(pages, 2);
    ASSERT_TRUE(printAll());
    const QStringList text = pdfPages(pdf);
    ASSERT_EQ(text.size(), pages);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QString page = text[p - 1];
        const TOtDo range = printer->PageTable()[std::size_t(p - 1)];
        EXPECT_TRUE(page.contains(QStringLiteral("Ведомост за заплати, стр. %1").arg(p)));
        EXPECT_TRUE(page.contains(QStringLiteral("Край на страница %1").arg(p)));
        const int header = int(page.indexOf(QStringLiteral("Ведомост")));
        const int first = int(page.indexOf(QRegularExpression(QStringLiteral("Ред %1\\b").arg(range.Ot + 1))));
        const int last = int(page.indexOf(QRegularExpression(QStringLiteral("Ред %1\\b").arg(range.Do))));
        const int footer = int(page.indexOf(QStringLiteral("Край на")));
        EXPECT_LT(header, first);
        EXPECT_LE(first, last);
        EXPECT_LT(last, footer);
        EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("Ред %1\\b").arg(range.Do + 1))));
    }
}

TEST_F(PdfOutput, ARangePrintsEveryStripOfEachPageInTurn)
{
    const int perRow = printer->CharsPerRow();
    QStringList lines = numbered(150);
    // The first line of each page opens every strip with its number.
    for (int i = 0; i < lines.size(); ++i) {
        QString wide;
        for (int s = 0; s < 3; ++s)
            wide += QStringLiteral("S%1-%2").arg(s + 1).arg(i + 1).leftJustified(perRow, QLatin1Char('.'));
        lines[i] = wide;
    }
    textReport(lines);
    ASSERT_EQ(printer->Strips(), 3);
    TPrintRequest request;
    request.from = 1;
    request.to = 2;
    ASSERT_TRUE(printer->Print(request));
    const QStringList text = pdfPages(pdf);
    // Two pages of three strips make six sheets, ordered by page first: strip 3 of page 2 is at
    // index 1 * 3 + 2 = 5.
    ASSERT_EQ(text.size(), 6);
    for (int p = 0; p < 2; ++p)
        for (int s = 0; s < 3; ++s) {
            const QString page = text[p * 3 + s];
            const int firstLine = printer->PageTable()[std::size_t(p)].Ot + 1;
            EXPECT_TRUE(page.contains(QStringLiteral("S%1-%2").arg(s + 1).arg(firstLine))) << p << s;
            // The expression names the following strip and wraps at the end: s = 0 looks for S2, s
            // = 2 looks for S1. Finding it would mean that two strips share a sheet.
            EXPECT_FALSE(page.contains(QStringLiteral("S%1-").arg((s + 1) % 3 + 1))) << p << s;
        }
}

TEST_F(PdfOutput, ASinglePagePrintsItsNamedStrip)
{
    const int perRow = printer->CharsPerRow();
    // The first word is padded to a full row, which pushes the second word to the start of the
    // second strip.
    textReport({QStringLiteral("ПЪРВИ").leftJustified(perRow, QLatin1Char('.')) + QStringLiteral("ВТОРИ")});
    ASSERT_EQ(printer->Strips(), 2);
    TPrintRequest request;
    // With range off, page and strip select a single sheet. The page counts from 1 but the strip
    // from 0, so strip 1 is the one with the second word.
    request.range = false;
    request.page = 1;
    request.strip = 1;
    ASSERT_TRUE(printer->Print(request));
    const QStringList text = pdfPages(pdf);
    ASSERT_EQ(text.size(), 1);
    EXPECT_TRUE(text[0].contains(QStringLiteral("ВТОРИ")));
    EXPECT_FALSE(text[0].contains(QStringLiteral("ПЪРВИ")));
}

TEST_F(PdfOutput, TwoCopiesAreTwoJobsOfTheChosenPages)
{
    // Replaces qtOutput until the end of the test, and its destructor runs before TearDown. The
    // local name hides the fixture's helper, which is why the next line calls it with its class
    // name.
    NumberedPdfOutput numbered(path(QStringLiteral("copy-%1.pdf")));
    textReport(ReportFixture::numbered(200));
    ASSERT_GE(printer->PageCount(), 3);
    TPrintRequest request;
    request.copies = 2;
    request.from = 2;
    request.to = 3;
    ASSERT_TRUE(printer->Print(request));
    for (int copy = 1; copy <= 2; ++copy) {
        const QStringList text = pdfPages(path(QStringLiteral("copy-%1.pdf").arg(copy)));
        // Each copy is a job of its own that holds both chosen pages. A single job would have
        // written four pages into copy-1.pdf.
        ASSERT_EQ(text.size(), 2) << copy;
        EXPECT_TRUE(text[0].contains(QStringLiteral("Ред %1").arg(printer->PageTable()[1].Ot + 1)));
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("copy-3.pdf"))));
}

TEST_F(PdfOutput, AFailurePrintsNothingAndShowsTheError)
{
    textReport(numbered(10));
    TPrintRequest request;
    request.from = 1;
    request.to = 2; // past the last page
    // Print still answers true; the error shows only in the message. Page 1 does exist, yet no
    // file is written for it either.
    ASSERT_TRUE(printer->Print(request));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Невалидна страница!")});
}

TEST_F(PdfOutput, APrinterThatCannotStartShowsItsErrorAndWritesNothing)
{
    // The folder is not created, so the PDF file cannot be opened and the job fails at its start.
    catalogue.printer(FakePrinterCatalogue::pdfPrinterName()).pdfOutputFile =
        path(QStringLiteral("missing/folder/job.pdf"));
    printer = std::make_unique<TMvkPrinter>();
    printer->SetIniFileName(QString());
    printer->SetTitle(QStringLiteral("Ведомост"));
    textReport(numbered(10));
    ASSERT_TRUE(printer->Print(TPrintRequest()));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing/folder/job.pdf"))));
    ASSERT_EQ(sink.texts().size(), 1);
    // The single message has to name the report by the title set above.
    EXPECT_TRUE(sink.texts()[0].contains(QStringLiteral("Ведомост")));
}

// The owner-drawn page fills its printable size with black; on paper the black
// box begins at the printer's offset plus the margin and ends as far from the
// other edges.
TEST_F(PdfOutput, AnOwnerDrawnPageLiesInsideTheMargins)
{
    printer->SetSprVid(TSprVid::svOwnerDraw);
    printer->Margins().SetLeft(10);
    printer->Margins().SetRight(20);
    printer->Margins().SetTop(15);
    printer->Margins().SetBottom(25);
    // The handler receives the printable size, with offsets and margins already taken off. Filling
    // all of it makes the edges of that area measurable on the rendered sheet.
    printer->SetOnPaintPage([](int width, int height, TMetafilePageList &pages) {
        TMetafile &page = pages.AddPage();
        page.SetSize(QSize(width, height));
        QPainter painter(&page.Picture());
        painter.fillRect(QRect(0, 0, width, height), Qt::black);
    });
    // The margins and the kind of report have changed, so the layout is brought up to date before
    // the pages are rendered.
    printer->UpdateLayout(true, true, true);
    printer->Render();
    ASSERT_TRUE(printer->Print(TPrintRequest()));
    ASSERT_EQ(PdfInfo(pdf).pages, 1);

    // 4 pixels per millimetre.
    const QString stem = path(QStringLiteral("page"));
    // 101.6 dots per inch / 25.4 = 4 pixels per millimetre. With -singlefile the tool adds no page
    // number, so the image is the stem plus ".pgm".
    RunTool(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("101.6"), QStringLiteral("-gray"), QStringLiteral("-singlefile"), pdf, stem});
    const QImage image(stem + QStringLiteral(".pgm"));
    ASSERT_FALSE(image.isNull());
    // Starts as a null rectangle and grows to the bounding box of the dark pixels. The limit of 64
    // leaves out lighter grey pixels along the edges.
    QRect black;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 64)
                black |= QRect(x, y, 1, 1);
    const double mm = 4.0;
    EXPECT_NEAR(image.width() / mm, 210, 1);
    EXPECT_NEAR(black.left() / mm, 5 + 10, 1);
    EXPECT_NEAR(black.top() / mm, 5 + 15, 1);
    // right() is the index of the last black column, hence the extra 1. On a sheet 840 pixels
    // wide, 25 mm are 100 white columns: the box ends at column 739 and 840 - 1 - 739 = 100.
    EXPECT_NEAR((image.width() - 1 - black.right()) / mm, 5 + 20, 1);
    EXPECT_NEAR((image.height() - 1 - black.bottom()) / mm, 5 + 25, 1);
}
