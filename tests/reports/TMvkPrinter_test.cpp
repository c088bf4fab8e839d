/*
 * Drives TMvkPrinter with small report files and checks the pages it makes of them: macros, header
 * and footer, pagination, strips, search, raw settings, zoom and the text copy. A typical test
 * sets header, footer and layout, gives the file with SetTextFile, calls Render and then reads the
 * page table or the text of one page. Tests that need exact row counts call rawLayout, while the
 * others measure what the printer reports about its font and paper and derive the expected values
 * from that. Page numbers and line numbers count from 1, but the page table holds zero-based
 * ranges whose end is not included.
 */
#include "ReportFixture.h"
#include "TMvkPrinter.h"

namespace {

// A renderer on a text file with a fixed page of `rows` rows: raw-text output, so
// that rows and characters per row follow the raw settings exactly.
class PrinterFixture : public ReportFixture
{
protected:
    // The rows given here include header and footer, so the room for report text is `rows` less
    // their lines. With 48 rows, two header lines and one footer line, 45 lines of the report fit
    // on a page.
    void rawLayout(int rowLength, int rows)
    {
        printer.SetDosRowLength(rowLength);
        printer.SetDosRowCount(rows);
        printer.SetOutput(TOutput::dosprn);
    }

    TMvkPrinter printer;
};

} // namespace

class Printer : public PrinterFixture {};

struct MacroCase {
    const char *name;
    const char *line;
    const char *expanded;
};

class PrinterMacros : public PrinterFixture, public testing::WithParamInterface<MacroCase> {};

// One call of ExpandMacros replaces just the first occurrence of each macro in the line; a second
// one stays as typed. The page number comes from the argument, while date and time come from the
// stamp put on the file, not from the clock.
TEST_P(PrinterMacros, ReplacesTheFirstOccurrence)
{
    const QString file = writeReport(QStringLiteral("r.txt"), {QStringLiteral("x")});
    stamp(file, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 8)));
    printer.SetTextFile(file);
    EXPECT_EQ(printer.ExpandMacros(GetParam().line, 3), QByteArray(GetParam().expanded));
}

// `%break` becomes six spaces, as many as the macro has characters, so the text after it keeps its
// column. Macro names are case-sensitive: `%PN` passes through untouched.
INSTANTIATE_TEST_SUITE_P(Table, PrinterMacros,
    testing::Values(MacroCase{"page", "Page %pn of %pn", "Page 3 of %pn"},
                    MacroCase{"date", "%date %date", "05.03.2024 %date"},
                    MacroCase{"time", "at %time", "at 14:07:08"},
                    MacroCase{"break", "a%breakb", "a      b"},
                    MacroCase{"all", "%pn|%date|%time|%break", "3|05.03.2024|14:07:08|      "},
                    MacroCase{"case_matters", "%PN", "%PN"}),
    [](const auto &info) { return std::string(info.param.name); });

// Three `%pn` in the header show the two passes: the first two become 1 and the third remains.
// Body and footer get one pass, so their second `%pn` remains.
TEST_F(Printer, HeaderLinesExpandTwiceOtherLinesOnce)
{
    const QString file = writeReport(QStringLiteral("r.txt"), {QStringLiteral("тяло %pn %pn")});
    printer.SetHeader({QStringLiteral("Стр. %pn/%pn/%pn")});
    printer.SetFooter({QStringLiteral("край %pn %pn")});
    rawLayout(80, 6);
    printer.SetTextFile(file);
    const QStringList page = printer.PageText(1);
    ASSERT_EQ(page.size(), 6);
    EXPECT_EQ(page[0], QStringLiteral("Стр. 1/1/%pn"));
    EXPECT_EQ(page[1], QStringLiteral("тяло 1 %pn"));
    // Rows without report text hold one space, not an empty string. Of the six rows here, row 0 is
    // the header, row 1 the text, rows 2 to 4 are filler and row 5 is the footer.
    EXPECT_EQ(page[2], QStringLiteral(" "));
    EXPECT_EQ(page[4], QStringLiteral(" "));
    EXPECT_EQ(page[5], QStringLiteral("край 1 %pn"));
}

TEST_F(Printer, PaginatesByTheRowsLeftByHeaderAndFooter)
{
    printer.SetHeader({QStringLiteral("h1"), QStringLiteral("h2")});
    printer.SetFooter({QStringLiteral("f")});
    rawLayout(80, 48);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), numbered(100)));
    printer.Render();
    EXPECT_EQ(printer.PageCount(), 3);
    // 48 rows less two for the header and one for the footer leave 45, so 100 lines split into 45,
    // 45 and 10. Each pair is a start index and the index after the last line.
    EXPECT_EQ(printer.PageTable(), (std::vector<TOtDo>{{0, 45}, {45, 90}, {90, 100}}));
    const QStringList last = printer.PageText(3);
    ASSERT_EQ(last.size(), 48);
    EXPECT_EQ(last[2], QStringLiteral("Ред 91"));
    EXPECT_EQ(last[11], QStringLiteral("Ред 100"));
    EXPECT_EQ(last[12], QStringLiteral(" "));
    EXPECT_EQ(last[47], QStringLiteral("f"));
}

TEST_F(Printer, AMarkLineIsNeverShown)
{
    QStringList lines = numbered(100);
    lines[9] = QStringLiteral("%break");
    rawLayout(80, 45);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), lines));
    printer.Render();
    EXPECT_EQ(printer.PageCount(), 3);
    EXPECT_EQ(printer.PageText(1).at(8), QStringLiteral("Ред 9"));
    EXPECT_EQ(printer.PageText(1).at(9), QStringLiteral(" "));
    EXPECT_EQ(printer.PageText(2).at(0), QStringLiteral("Ред 11"));
}

// A line of 300 characters at 100 per row needs three strips, and the rendered page is as wide as
// three sheets side by side.
TEST_F(Printer, WideLinesAreCutIntoStrips)
{
    rawLayout(100, 10);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QString(300, QLatin1Char('x'))}));
    printer.Render();
    EXPECT_EQ(printer.CharsPerRow(), 100);
    EXPECT_EQ(printer.Strips(), 3);
    EXPECT_EQ(printer.RenderedPage().Width(), 3 * printer.PaperPixels().width());
}

// Without the raw layout the characters per row come from the font: the paper width divided by the
// character width, rounded down. The strips are the 500 characters divided by that, rounded up, so
// a partly filled last strip still counts.
TEST_F(Printer, StripsFollowTheMeasuredRowOnPaper)
{
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QString(500, QLatin1Char('x'))}));
    printer.Render();
    const int chars = printer.CharsPerRow();
    const int printable = printer.PaperPixels().width();
    EXPECT_EQ(chars, printable / printer.Metrics().charWidth);
    EXPECT_EQ(printer.Strips(), (500 + chars - 1) / chars);
    // The left margin narrows the row, and CharsPerRow answers with the new value without another
    // Render.
    printer.Margins().SetLeft(20);
    EXPECT_LT(printer.CharsPerRow(), chars);
}

// Numbers outside 1 to PageCount are not clamped to the nearest page: with three pages, 4 gives
// page 1 and not page 3.
TEST_F(Printer, PageNumberOutsideTheReportBecomesOne)
{
    rawLayout(80, 10);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), numbered(25)));
    printer.Render();
    ASSERT_EQ(printer.PageCount(), 3);
    printer.SetPageNumber(3);
    EXPECT_EQ(printer.PageNumber(), 3);
    printer.SetPageNumber(0);
    EXPECT_EQ(printer.PageNumber(), 1);
    printer.SetPageNumber(4);
    EXPECT_EQ(printer.PageNumber(), 1);
}

TEST_F(Printer, LocateLineGivesPageAndRow)
{
    QStringList lines = numbered(25);
    lines[4] = QStringLiteral("%break");
    rawLayout(80, 10);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), lines));
    printer.Render();
    ASSERT_EQ(printer.PageTable(), (std::vector<TOtDo>{{0, 4}, {5, 15}, {15, 25}}));
    EXPECT_EQ(printer.LocateLine(1), std::make_pair(1, 2));
    EXPECT_EQ(printer.LocateLine(6), std::make_pair(2, 2));
    EXPECT_EQ(printer.LocateLine(25), std::make_pair(3, 11));
    EXPECT_EQ(printer.LocateLine(5), std::make_pair(0, 0));
    EXPECT_EQ(printer.LocateLine(26), std::make_pair(0, 0));
}

TEST_F(Printer, FindMovesToTheHitsPageAndFindNextGoesOn)
{
    QStringList lines = numbered(30);
    lines[3] = QStringLiteral("заплата");
    lines[22] = QStringLiteral("ЗАПЛАТА и заплата");
    rawLayout(80, 10);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), lines));
    printer.Render();
    ASSERT_TRUE(printer.Find(QStringLiteral("Заплата")));
    EXPECT_EQ(printer.Hit(), (TTextHit{4, 0, 7, 0}));
    EXPECT_EQ(printer.PageNumber(), 1);
    ASSERT_TRUE(printer.FindNext());
    EXPECT_EQ(printer.Hit(), (TTextHit{23, 0, 7, 0}));
    EXPECT_EQ(printer.PageNumber(), 3);
    ASSERT_TRUE(printer.FindNext());
    EXPECT_EQ(printer.Hit(), (TTextHit{23, 10, 7, 0}));
    EXPECT_FALSE(printer.FindNext());
    // A search that finds nothing more leaves the last hit in place, so the marked text does not
    // vanish.
    EXPECT_EQ(printer.Hit(), (TTextHit{23, 10, 7, 0}));
    // The search box of the renderer.
    ASSERT_FALSE(progress.windows().empty());
    const auto &wait = *progress.windows().back();
    EXPECT_EQ(wait.title, QStringLiteral("Мирвек-ЖТ"));
    EXPECT_TRUE(wait.disableOthers);
    EXPECT_FALSE(wait.showBar);
    EXPECT_EQ(wait.statuses, QStringList{QStringLiteral("Моля, изчакайте...")});
    EXPECT_FALSE(wait.alive);
}

// The count of progress windows tells whether a search ran: Find opens one, FindNext with a blank
// text opens none. The line still holds another pair of spaces from column 1, so the false result
// does not come from running out of matches.
TEST_F(Printer, FindNextWithABlankTextDoesNotSearch)
{
    rawLayout(80, 10);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QStringLiteral("   ")}));
    const std::size_t windows = progress.windows().size();
    EXPECT_TRUE(printer.Find(QStringLiteral("  ")));
    EXPECT_EQ(progress.windows().size(), windows + 1);
    EXPECT_FALSE(printer.FindNext());
    EXPECT_EQ(progress.windows().size(), windows + 1);
}

// A file with no line end at all is treated as no text: the name reads as empty, yet Render still
// yields one page. TMvkTextStream does count an unterminated last line when ended lines come
// before it.
TEST_F(Printer, AFileWithoutLineEndIsNoFile)
{
    printer.SetTextFile(writeBytes(QStringLiteral("r.txt"), "one line without an end"));
    EXPECT_FALSE(printer.HasText());
    EXPECT_EQ(printer.TextFile(), QString());
    printer.Render();
    EXPECT_EQ(printer.PageCount(), 1);
}

// The file is looked up again when its name is asked for, so deleting it on disk is noticed
// without another SetTextFile.
TEST_F(Printer, AVanishedFileIsDropped)
{
    const QString file = writeReport(QStringLiteral("r.txt"), {QStringLiteral("x")});
    printer.SetTextFile(file);
    ASSERT_EQ(printer.TextFile(), file);
    QFile::remove(file);
    EXPECT_EQ(printer.TextFile(), QString());
    EXPECT_FALSE(printer.HasText());
}

struct RowLengthCase {
    const char *name;
    bool wide;
    bool narrow;
    int length;
};

class PrinterRowLength : public PrinterFixture, public testing::WithParamInterface<RowLengthCase> {};

// The default depends on both flags, but only until it is stored. After the first read, flipping
// the narrow flag no longer changes the length, so a caller who wants the other default must set 0
// again.
TEST_P(PrinterRowLength, ZeroReadsAsTheDefaultAndIsStored)
{
    const RowLengthCase &c = GetParam();
    printer.SetWidePrinter(c.wide);
    printer.SetNarrowPrint(c.narrow);
    printer.SetDosRowLength(0);
    EXPECT_EQ(printer.DosRowLength(), c.length);
    printer.SetNarrowPrint(!c.narrow);
    EXPECT_EQ(printer.DosRowLength(), c.length);
}

INSTANTIATE_TEST_SUITE_P(Table, PrinterRowLength,
    testing::Values(RowLengthCase{"wide_condensed", true, true, 240}, RowLengthCase{"wide", true, false, 130},
                    RowLengthCase{"normal_condensed", false, true, 130},
                    RowLengthCase{"normal", false, false, 85}),
    [](const auto &info) { return std::string(info.param.name); });

// Zero rows and a blank device name fall back to defaults; any other device name is trimmed of its
// outer spaces.
TEST_F(Printer, RawDefaults)
{
    printer.SetDosRowCount(0);
    EXPECT_EQ(printer.DosRowCount(), 64);
    printer.SetDosPrintFile(QStringLiteral("   "));
    EXPECT_EQ(printer.DosPrintFile(), QStringLiteral("PRN"));
    printer.SetDosPrintFile(QStringLiteral("  LPT2  "));
    EXPECT_EQ(printer.DosPrintFile(), QStringLiteral("LPT2"));
}

TEST_F(Printer, RawOutputShowsTheRawPageAsCustomPaper)
{
    printer.SetDosRowLength(85);
    printer.SetDosRowCount(64);
    printer.SetOutput(TOutput::dosprn);
    const ReportFontMetrics m = printer.Metrics();
    EXPECT_EQ(printer.PaperSize(), TPaperSize::Custom);
    // The size follows from the raw page and the font, and the conversion to int cuts the fraction
    // off. With a character width of 8, 85 * 8 / 96 * 254 is about 1799.17 and gives 1799.
    EXPECT_EQ(printer.PaperWidth(), int(85 * m.charWidth / 96.0L * 254));
    EXPECT_EQ(printer.PaperLength(), int(64 * m.rowHeight / 96.0L * 254));
}

TEST_F(Printer, LayoutChangesReachTheWindowButZoomDoesNotRepaginate)
{
    int changes = 0;
    printer.SetOnLayoutChanged([&] { ++changes; });
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), numbered(10)));
    printer.Render();
    EXPECT_EQ(changes, 1);
    int updates = 0;
    // The update callback is set after the first Render, so the count starts at zero and shows
    // only later repaginations: none for the zoom, one for the new orientation.
    printer.SetOnUpdate([&] { ++updates; });
    printer.SetZoom(200);
    printer.Render();
    EXPECT_EQ(updates, 0);
    printer.SetOrientation(TOrientation::poLandscape);
    printer.Render();
    EXPECT_EQ(updates, 1);
    printer.SetOrientation(TOrientation::poLandscape);
    // The file, the zoom and the two landscape calls make four setter calls but only three
    // notices.
    EXPECT_EQ(changes, 3);
    // Between BeginUpdate and EndUpdate the notices are held back, and the two setters come out as
    // a single one at the end.
    printer.BeginUpdate();
    printer.SetHeader({QStringLiteral("h")});
    printer.SetFooter({QStringLiteral("f")});
    EXPECT_EQ(changes, 3);
    printer.EndUpdate();
    EXPECT_EQ(changes, 4);
}

TEST_F(Printer, ZoomScalesThePageRectAndTheControl)
{
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QStringLiteral("x")}));
    printer.Render();
    const QSize paper = printer.PaperPixels();
    const QSize control = printer.ControlSize(QSize(10, 10));
    // The control is the paper plus a tenth of it in each direction, with integer division;
    // PageRect then centres the page in it.
    EXPECT_EQ(control, QSize(paper.width() + paper.width() / 10, paper.height() + paper.height() / 10));
    const QRect page = printer.PageRect(control);
    EXPECT_EQ(page.size(), paper);
    EXPECT_EQ(page.topLeft(),
              QPoint((control.width() - paper.width()) / 2, (control.height() - paper.height()) / 2));
    // A logo taller than the lower half of the surround makes the control taller.
    const int half = paper.height() / 10 / 2;
    // The logo is 7 pixels too tall for the lower half, and the same 7 are added above the page as
    // well, which keeps it centred: 2 * 7 = 14.
    EXPECT_EQ(printer.ControlSize(QSize(10, half + 7)).height(), control.height() + 14);

    printer.SetZoom(200);
    EXPECT_EQ(printer.PageRect(printer.ControlSize(QSize())).size(), paper * 2);
    EXPECT_EQ(printer.ControlSize(QSize()), control * 2);
}

// ClearSearch drops both the hit and the search text, so FindNext has nothing to go on with even
// though the file is still set.
TEST_F(Printer, ClosingTheWindowForgetsTheSearch)
{
    rawLayout(80, 10);
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QStringLiteral("сума")}));
    ASSERT_TRUE(printer.Find(QStringLiteral("сума")));
    printer.ClearSearch();
    EXPECT_TRUE(printer.Hit().IsEmpty());
    EXPECT_FALSE(printer.FindNext());
}

// Without a text file the name returned is empty and there is nothing to clean up. Otherwise the
// copy has a line feed after each line and lacks the tab, as control bytes are dropped on reading.
// The caller removes the copy.
TEST_F(Printer, TheTextCopyIsUtf8)
{
    EXPECT_EQ(printer.WriteTextCopy(), QString());
    printer.SetTextFile(writeReport(QStringLiteral("r.txt"), {QStringLiteral("Ведомост"), QStringLiteral("ред\t2")}));
    const QString copy = printer.WriteTextCopy();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_TRUE(copy.endsWith(QStringLiteral(".txt")));
    EXPECT_EQ(readAll(copy), QStringLiteral("Ведомост\nред2\n").toUtf8());
    QFile::remove(copy);
}
