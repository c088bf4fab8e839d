/*
 * Checks the bytes that TMvkPrinter writes when a report goes out as raw text. Most tests write a
 * report into the fixture's temporary folder, set the code page and page size, point the printer
 * at a file there, print a request and compare the result with a golden file or a literal. Others
 * cover targets that cannot be opened or written, the mapping of print file names to devices or
 * the CUPS queue, and the agreement between preview and print. Page size, header, footer and print
 * file must be set before Print is called.
 */
#include <cups/cups.h>

#include <QDir>

#include "EInOutError.h"
#include "RawTextTarget.h"
#include "ReportFixture.h"
#include "TMvkPrinter.h"

namespace {

class RawPrint : public ReportFixture
{
protected:
    // The base SetUp comes first because it checks the temporary folder that target lies in. Tests
    // of bad targets replace this print file later with their own.
    void SetUp() override
    {
        ReportFixture::SetUp();
        target = path(QStringLiteral("out.prn"));
        printer.SetDosPrintFile(target);
    }

    // Prints with the request and gives the bytes written.
    QByteArray print(const TPrintRequest &request)
    {
        EXPECT_TRUE(printer.Print(request));
        return readAll(target);
    }

    // Compares with a golden file of the test data; QD_GOLDEN_OUT names a folder that
    // receives the actual bytes for a review.
    static void expectGolden(const QByteArray &actual, const QString &name)
    {
        const QString out = qEnvironmentVariable("QD_GOLDEN_OUT");
        // Writing the copy does not replace the comparison, which still runs. A folder that cannot
        // be written to is passed over silently.
        if (!out.isEmpty()) {
            QFile file(out + QLatin1Char('/') + name);
            if (file.open(QIODevice::WriteOnly))
                file.write(actual);
        }
        // readAll gives an empty array for a file it cannot open, so a missing golden file fails
        // here as a difference unless the output is empty too.
        EXPECT_EQ(actual, readAll(QStringLiteral(QD_TEST_DATA "/") + name)) << name.toStdString();
    }

    // The row length decides where a line is cut into strips and the row count where a page ends;
    // choosing dosprn sends Print down the raw text path.
    void raw(TCodePage codePage, bool narrow, int rowLength, int rows)
    {
        printer.SetOutputCodePage(codePage);
        printer.SetNarrowPrint(narrow);
        printer.SetDosRowLength(rowLength);
        printer.SetDosRowCount(rows);
        printer.SetOutput(TOutput::dosprn);
    }

    TMvkPrinter printer;
    QString target;
};

// Has upper and lower case Cyrillic letters for the code tables and an empty line, which must
// still take up a row. Each line fits in the 20 characters used below, so there is a single strip.
const QStringList cyrillicReport = {
    QStringLiteral("Име        Сума"), QStringLiteral("Иван       100.00"), QStringLiteral("Ъгъл Ыы     20.50"),
    QStringLiteral(""), QStringLiteral("Общо:      120.50")};

} // namespace

struct GoldenCase {
    const char *name;
    TCodePage codePage;
    bool narrow;
};

class RawPrintGolden : public RawPrint, public testing::WithParamInterface<GoldenCase> {};

TEST_P(RawPrintGolden, WritesTheCodeTableAndPrintMode)
{
    const GoldenCase &c = GetParam();
    const QString file = writeReport(QStringLiteral("r.txt"), cyrillicReport);
    // The footer prints %date and %time from the file's modification time, so it is fixed here;
    // otherwise the golden bytes would differ on each run.
    stamp(file, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 8)));
    // %pn stands twice in one line to show that each occurrence is replaced, and the empty second
    // line must keep its row in the header.
    printer.SetHeader({QStringLiteral("Ведомост стр.%pn %pn"), QStringLiteral("")});
    printer.SetFooter({QStringLiteral("%date %time")});
    raw(c.codePage, c.narrow, 20, 6);
    printer.SetTextFile(file);
    TPrintRequest request;
    request.from = 1;
    request.to = 2;
    expectGolden(print(request), QStringLiteral("raw_%1.prn").arg(QLatin1String(c.name)));
}

// The name of a case also selects its golden file, as dos_condensed reads raw_dos_condensed.prn,
// so the two must be renamed together.
INSTANTIATE_TEST_SUITE_P(Table, RawPrintGolden,
    testing::Values(GoldenCase{"dos_condensed", TCodePage::dos, true},
                    GoldenCase{"koi8_normal", TCodePage::koi8, false},
                    GoldenCase{"wind_normal", TCodePage::wind, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RawPrint, ARangePrintsEveryStripOfEachPage)
{
    printer.SetHeader({QStringLiteral("H%pn")});
    raw(TCodePage::wind, false, 10, 4);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"),
                                    {QStringLiteral("0123456789abcdefghijKLMNOPQRST"), QStringLiteral("short"),
                                     QStringLiteral("line 3"), QStringLiteral("line 4")}));
    TPrintRequest request;
    request.from = 1;
    request.to = 2;
    expectGolden(print(request), QStringLiteral("raw_strips.prn"));
}

TEST_F(RawPrint, ASinglePagePrintsItsNamedStrip)
{
    raw(TCodePage::wind, false, 100, 3);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"),
                                    {QString(100, QLatin1Char('a')) + QString(100, QLatin1Char('b'))
                                     + QString(100, QLatin1Char('c'))}));
    TPrintRequest request;
    request.range = false;
    request.page = 1;
    // Strips count from zero: with 100 characters to a row, strip 0 is the a's, 1 the b's and 2
    // the c's.
    request.strip = 2;
    // The expected bytes are the print-mode line, the strip's text, two empty rows that fill the
    // page up to three, and a form feed with its line end.
    EXPECT_EQ(print(request), QByteArray("\x1b\x12\r\n") + QByteArray(100, 'c') + "\r\n\r\n\r\n\x0c\r\n");
}

TEST_F(RawPrint, PagesFollowTheMarksAndLeaveThemOut)
{
    // Of the five rows the footer takes one, leaving four for text. The mark ends page 1 after a2,
    // page 2 holds b1 to b4, and b5 goes to page 3.
    raw(TCodePage::wind, false, 20, 5);
    printer.SetFooter({QStringLiteral("-%pn-")});
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"),
                                    {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("%break"),
                                     QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3"),
                                     QStringLiteral("b4"), QStringLiteral("b5")}));
    TPrintRequest request;
    request.from = 1;
    request.to = 3;
    expectGolden(print(request), QStringLiteral("raw_marks.prn"));
}

TEST_F(RawPrint, AnUnopenableTargetShowsTheBoxAndWritesNothing)
{
    // The parent folders do not exist, so opening fails with ENOENT, the number expected in the
    // message.
    const QString bad = path(QStringLiteral("missing/folder/out.prn"));
    printer.SetDosPrintFile(bad);
    raw(TCodePage::dos, false, 20, 5);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QStringLiteral("x")}));
    EXPECT_FALSE(printer.Print(TPrintRequest()));
    ASSERT_EQ(sink.texts().size(), 1);
    EXPECT_EQ(sink.texts()[0], QStringLiteral("Входно-изходна грешка №%1 при опит да се инициализира печат под ДОС"
                                              "\n\r\n\rФайл: %2").arg(ENOENT).arg(bad));
    EXPECT_FALSE(QFile::exists(bad));
    // The print file set in SetUp must stay untouched too: a failed target is not replaced by an
    // earlier one.
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(RawPrint, AWriteErrorEndsTheJobWithAnException)
{
    // On Linux /dev/full can be opened but every write fails with "no space left". The error
    // therefore comes after a good start, and is thrown instead of shown in a box.
    printer.SetDosPrintFile(QStringLiteral("/dev/full"));
    raw(TCodePage::dos, false, 20, 5);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QStringLiteral("x")}));
    EXPECT_THROW(printer.Print(TPrintRequest()), EInOutError);
    EXPECT_TRUE(sink.texts().isEmpty());
}

struct TargetCase {
    const char *name;
    const char *printFile;
    RawTextTarget::Kind kind;
    const char *path;
};

// Needs no printer or folder, since resolve is called without an object, so the plain parameter
// base is enough.
class RawTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(RawTarget, MapsThePrintFile)
{
    const TargetCase &c = GetParam();
    const RawTextTarget::Resolved r = RawTextTarget::resolve(QString::fromUtf8(c.printFile));
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.path, QString::fromUtf8(c.path));
}

// Case, outer blanks and a closing colon do not matter for the reserved names. LPT1 to LPT3 map to
// /dev/lp0 to /dev/lp2, one number lower; LPT4 and other names come back unchanged as paths.
INSTANTIATE_TEST_SUITE_P(Table, RawTarget,
    testing::Values(TargetCase{"prn", "PRN", RawTextTarget::Kind::CupsQueue, ""},
                    TargetCase{"prn_lower_colon_blanks", " prn: ", RawTextTarget::Kind::CupsQueue, ""},
                    TargetCase{"lpt1", "LPT1", RawTextTarget::Kind::Device, "/dev/lp0"},
                    TargetCase{"lpt2_colon", "lpt2:", RawTextTarget::Kind::Device, "/dev/lp1"},
                    TargetCase{"lpt3_blanks", "  Lpt3 ", RawTextTarget::Kind::Device, "/dev/lp2"},
                    TargetCase{"lpt4_is_a_file", "LPT4", RawTextTarget::Kind::Device, "LPT4"},
                    TargetCase{"file", "out/report.prn", RawTextTarget::Kind::Device, "out/report.prn"},
                    TargetCase{"device_path", "/dev/usb/lp0", RawTextTarget::Kind::Device, "/dev/usb/lp0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RawPrint, PrnWithoutADefaultQueueShowsTheBox)
{
    // With a default queue present the job would really be printed, so the test is skipped on such
    // machines.
    if (cupsGetDefault2(CUPS_HTTP_DEFAULT))
        GTEST_SKIP() << "a CUPS default destination exists; the test would print on it";
    printer.SetDosPrintFile(QStringLiteral("PRN"));
    raw(TCodePage::dos, false, 20, 5);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QStringLiteral("x")}));
    EXPECT_FALSE(printer.Print(TPrintRequest()));
    ASSERT_EQ(sink.texts().size(), 1);
    EXPECT_TRUE(sink.texts()[0].startsWith(QStringLiteral("Входно-изходна грешка №")));
    EXPECT_TRUE(sink.texts()[0].endsWith(QStringLiteral("\n\r\n\rФайл: PRN")));
    // PRN must not be taken for an ordinary file name, which would leave a file in the working
    // directory.
    EXPECT_FALSE(QFile::exists(QStringLiteral("PRN")));
}

TEST_F(RawPrint, ThePreviewShowsThePagesThatPrint)
{
    QStringList lines;
    // The marks fall at 37, 74 and 111, giving sections of 36, 36, 36 and 19 lines. Each fits on a
    // page of 64 rows, hence the four pages expected below.
    for (int i = 1; i <= 130; ++i)
        lines << (i % 37 == 0 ? QStringLiteral("%break") : QStringLiteral("ред %1").arg(i));
    printer.SetHeader({QStringLiteral("h1"), QStringLiteral("h2")});
    printer.SetFooter({QStringLiteral("f")});
    raw(TCodePage::wind, false, 40, 64);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), lines));
    printer.Render();
    const int pages = printer.PageCount();
    ASSERT_EQ(pages, 4);
    TPrintRequest request;
    request.from = 1;
    request.to = pages;
    // Each page ends with a form feed, so splitting gives one piece more than there are pages; the
    // last holds only the line end after the final form feed.
    const QList<QByteArray> printed = print(request).split('\x0c');
    ASSERT_EQ(printed.size(), pages + 1);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QStringList shown = printer.PageText(p);
        ASSERT_EQ(shown.size(), 64);
        QByteArray expected;
        for (const QString &line : shown)
            expected += Cp1251::fromUnicode(line) + "\r\n";
        QByteArray page = printed[p - 1];
        if (p == 1)
            page = page.mid(4); // the print-mode line
        else
            page = page.mid(2); // the line end of the form feed
        EXPECT_EQ(page, expected);
    }
}
