/*
 * Checks the two-sided attendance form: how persons are spread over sheets, what each cell shows
 * and how the finished form reaches the preview. PaintSheet draws a front and a back through
 * IPrisCanvas, so the tests pass recording canvases and look texts up by cell position. Those
 * positions are computed from the column widths and from the top of the frame recorded while
 * painting. The last test fills database rows and follows them through reading, ordering and
 * PrintPrisForm to the recorded preview window.
 */
#include <QPicture>

#include <gtest/gtest.h>

#include "PrisFormGraphics.h"
#include "VedomostFixture.h"
#include "TMetafilePageList.h"

namespace {

// Records the texts a page side receives, with their cell and line, and counts the
// lines; a line of text is 10 units high.
class RecordingCanvas final : public IPrisCanvas
{
public:
    struct TText {
        int x;
        int width;
        int y;
        QString text;
        int size;
        bool bold;
        bool turned;
    };

    void SetFont(int PixelSize, bool Bold) override
    {
        // Font settings are kept and stamped on the texts added afterwards, as a real canvas would
        // draw them.
        m_size = PixelSize;
        m_bold = Bold;
    }
    void TextLeft(int X, int Width, const QString &Text) override { add(X, Width, Text); }
    void TextCenter(int X, int Width, const QString &Text) override { add(X, Width, Text); }
    void TextRight(int X, int Width, const QString &Text) override { add(X, Width, Text); }
    void SkipDown(int Distance) override
    {
        // Moves past the tallest text written since the last move, plus the distance: after a
        // two-line text, SkipDown(5) moves 20 + 5 = 25. The height is then cleared, so a second
        // call adds its distance alone.
        m_y += m_lineHeight + Distance;
        m_lineHeight = 0;
    }
    void SetY(int Y) override
    {
        m_y = Y;
        // An absolute move drops the height of the texts before it, or the next SkipDown would
        // count them again.
        m_lineHeight = 0;
    }
    int Y() const override { return m_y; }
    void Line(int, int, int, int) override { ++lines; }
    void DashedLine(int, int, int, int) override { ++dashed; }
    // Rows are placed relative to the frame, so the tests need its top to find their lines. It
    // stays -1 until a frame is drawn.
    void Frame(int, int Top, int, int) override { frameTop = Top; }
    void TextTurned(int X, int Y, const QString &Text) override
    {
        // Turned text brings its own y and leaves the line height alone. It has no cell width,
        // hence 0, and at() skips it.
        texts.push_back({X, 0, Y, Text, m_size, m_bold, true});
    }

    // The text written in the cell starting at x on the line y; empty when none.
    QString at(int X, int Y) const
    {
        // Positions must match exactly and the first text found wins.
        for (const TText &t : texts) {
            if (t.x == X && t.y == Y && !t.turned)
                return t.text;
        }
        return {};
    }
    bool has(const QString &Text) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const TText &t) { return t.text == Text; });
    }

    std::vector<TText> texts;
    int lines = 0;
    int dashed = 0;
    int frameTop = -1;

private:
    void add(int X, int Width, const QString &Text)
    {
        texts.push_back({X, Width, m_y, Text, m_size, m_bold, false});
        // Cells on one line may differ in height, so the tallest counts; every newline adds 10
        // units.
        m_lineHeight = std::max<int>(m_lineHeight, 10 * int(Text.count(QLatin1Char('\n')) + 1));
    }

    int m_y = 0;
    int m_lineHeight = 0;
    int m_size = 0;
    bool m_bold = false;
};

constexpr int W = 1085;
constexpr int H = 764;

TPrisPrintRow Person(int SpisN, const QString &Ime)
{
    TPrisPrintRow row;
    row.SpisN = SpisN;
    row.Ime = Ime;
    row.Dlujnost = QStringLiteral("Оператор");
    return row;
}

// The left edge of a front day column and of a back column (26 to 53).
int FrontDayX(int Day)
{
    // The offsets are the left margin and the widths of the columns before the days. Day 1 starts
    // at 514 and day 2 at 540.
    return 49 + 35 + 35 + 250 + 120 + 25 + (Day - 1) * 26;
}

int BackColumnX(int Column)
{
    // Widths of columns 26 to 53, in order. The first eleven are days 21 to 31, so column 37, the
    // first total, starts at 49 + 11 * 26 = 335. A changed width in the form must be changed here
    // too.
    static const int widths[] = {26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 60, 60, 36, 36,
                                 36, 36, 36, 36, 36, 36, 47, 41, 41, 41, 41, 41, 41};
    int x = 49;
    for (int c = 26; c < Column; ++c)
        x += widths[c - 26];
    return x;
}

} // namespace

TEST(PrisFormGraphicsTest, TwentyThreePersonsFillASheetAndTheNextStartsAnother)
{
    std::vector<TPrisPrintRow> rows;
    // One person more than the 23 that fit on a sheet: two sheets, each with a front and a back,
    // make the four pages expected below.
    for (int i = 1; i <= 24; ++i)
        rows.push_back(Person(i, QStringLiteral("Лице %1").arg(i)));
    const TPrisFormGraphics graphics(rows, QDate(2011, 6, 1), QStringLiteral("Фирма "), QStringLiteral(" Русе"), {});
    EXPECT_EQ(graphics.SheetCount(), 2);
    TMetafilePageList pages;
    graphics.PaintPages(W, H, pages);
    EXPECT_EQ(pages.Count(), 4);
    EXPECT_EQ(pages.Pages(0)->Width(), W);
    EXPECT_FALSE(pages.Pages(3)->Picture().isNull());

    RecordingCanvas front;
    RecordingCanvas back;
    // The sheet index counts from 0, so 1 is the second sheet.
    graphics.PaintSheet(1, W, H, front, back);
    // The second sheet holds the 24th person, numbered on.
    EXPECT_TRUE(front.has(QStringLiteral("Лице 24")));
    EXPECT_FALSE(front.has(QStringLiteral("Лице 23")));
    // The first person's line lies 126 below the frame top: 120 for the heading and 6 inside the
    // row.
    EXPECT_EQ(front.at(49, front.frameTop + 126), QStringLiteral("24"));
    // No department: underscores; names and towns trimmed.
    EXPECT_TRUE(front.has(QStringLiteral("ПРЕДПРИЯТИЕ:   Фирма - Русе\r\nЦЕХ/ОТДЕЛ: ________________________________"
                                         "\r\nУЧАСТЪК (обект): _____________________")));
    EXPECT_TRUE(back.has(QStringLiteral("за месец юни 2011")));
    EXPECT_EQ(back.dashed, 1);
    EXPECT_EQ(back.frameTop, front.frameTop);
}

TEST(PrisFormGraphicsTest, TheRowsShowTheDaysAndTheMonthsTotals)
{
    TPrisPrintRow row = Person(7, QStringLiteral("Иван Петров"));
    // Days counts from 0: Days[0] is day 1 and Days[20] is day 21, the first day on the back.
    row.Days[0] = 8;
    // Two different codes share the letter Б. With day 21 they make three days, which the back
    // must add up in one column.
    row.Days[1] = -30001;
    row.Days[2] = -30002;
    row.Days[3] = PrisRestDay;
    row.Days[4] = 0;
    row.Days[20] = -30002;
    row.Days[21] = -10001;
    row.Days[22] = PrisNotEmployed;
    row.ChovDni = 18;
    row.ChovChasa = 144;
    row.ChovChasaIzvunr = 4;
    row.ChovChasaNo6t = 0;
    // A single row with personnel number 7 keeps the running number, 1, apart from SpisN in the
    // checks below.
    const TPrisFormGraphics graphics({row}, QDate(2011, 2, 1), QStringLiteral("Фирма"), QStringLiteral("Русе"),
                                     QStringLiteral("Цех 2"));
    RecordingCanvas front;
    RecordingCanvas back;
    graphics.PaintSheet(0, W, H, front, back);
    const int line = front.frameTop + 120 + 6;

    EXPECT_TRUE(front.has(QStringLiteral("ПРЕДПРИЯТИЕ:   Фирма - Русе\r\nЦЕХ/ОТДЕЛ: Цех 2"
                                         "\r\nУЧАСТЪК (обект): _____________________")));
    EXPECT_EQ(front.at(49, line), QStringLiteral("1"));
    EXPECT_EQ(front.at(49 + 35, line), QStringLiteral("7"));
    // The name starts 4 units inside its cell, so its x is not the column edge.
    EXPECT_EQ(front.at(49 + 70 + 4, line), QStringLiteral("Иван Петров"));
    EXPECT_EQ(front.at(FrontDayX(1), line), QStringLiteral("8"));
    EXPECT_EQ(front.at(FrontDayX(2), line), QStringLiteral("Б"));
    EXPECT_EQ(front.at(FrontDayX(4), line), QStringLiteral("П"));
    // A day holding 0 stays blank and does not print a zero.
    EXPECT_EQ(front.at(FrontDayX(5), line), QString());

    EXPECT_EQ(back.at(BackColumnX(26), line), QStringLiteral("Б"));  // day 21
    EXPECT_EQ(back.at(BackColumnX(29), line), QString());           // day 24 of February
    EXPECT_EQ(back.at(BackColumnX(37), line), QStringLiteral("18")); // days
    EXPECT_EQ(back.at(BackColumnX(39), line), QStringLiteral("1"));  // О
    // The day marked PrisNotEmployed adds nothing to this column.
    EXPECT_EQ(back.at(BackColumnX(40), line), QString());           // Н
    EXPECT_EQ(back.at(BackColumnX(42), line), QStringLiteral("3"));  // Б of both codes
    EXPECT_EQ(back.at(BackColumnX(43), line), QString());           // Д has no code
    EXPECT_EQ(back.at(BackColumnX(46), line), QStringLiteral("1"));  // П
    // The form adds the overtime to the hours: 144 + 4 = 148. The overtime is shown again by
    // itself in the next column.
    EXPECT_EQ(back.at(BackColumnX(47), line), QStringLiteral("148")); // hours with overtime
    EXPECT_EQ(back.at(BackColumnX(48), line), QStringLiteral("4"));
    // ChovChasaNo6t is 0, and a zero total is left blank.
    EXPECT_EQ(back.at(BackColumnX(49), line), QString());
    EXPECT_TRUE(back.has(QStringLiteral("СЪСТАВИЛ ________________________________")));
}

TEST(PrisFormGraphicsTest, NoRowsNoPages)
{
    const TPrisFormGraphics graphics({}, QDate(2011, 6, 1), QStringLiteral("Фирма"), QStringLiteral("Русе"), {});
    TMetafilePageList pages;
    // An empty list must not produce a blank form.
    graphics.PaintPages(W, H, pages);
    EXPECT_EQ(pages.Count(), 0);
}

namespace {

class PrisFormPrintout : public VedomostFixture
{
protected:
    void addRow(const QString &Egn, const QString &Ime, int Otdel)
    {
        // The month is fixed to June 2011, the one the test reads. SpisN is the same for all rows,
        // so it cannot decide their order.
        db().exec(QStringLiteral("insert into dolmPris (Godina_mesec, EGN, Ime, SpisN, Otdel, D1) "
                                 "values ('2011-06-01', ?, ?, 1, ?, 8)"),
                  {Egn, Ime, Otdel});
    }
};

} // namespace

TEST_F(PrisFormPrintout, ShowsTheDepartmentsRowsOnA4LandscapeInOrder)
{
    // Ана comes first by name but has the higher EGN of the two in department 1, so the two orders
    // give different first rows.
    addRow(QStringLiteral("8002020020"), QStringLiteral("Ана"), 1);
    addRow(QStringLiteral("7501010010"), QStringLiteral("Яна"), 1);
    addRow(QStringLiteral("6001010010"), QStringLiteral("Боян"), 2);
    EXPECT_EQ(ReadPrisPrintRows(db(), QDate(2011, 6, 1), 1, true).front().Ime, QStringLiteral("Ана"));
    EXPECT_EQ(ReadPrisPrintRows(db(), QDate(2011, 6, 1), 1, false).front().Ime, QStringLiteral("Яна"));
    // A department of -1 means all departments, which brings in Боян from department 2.
    EXPECT_EQ(ReadPrisPrintRows(db(), QDate(2011, 6, 1), -1, true).size(), 3u);

    PrintPrisForm(db(), QDate(2011, 6, 1), 1, QStringLiteral("Цех"), true, QStringLiteral("Фирма"),
                  QStringLiteral("Русе"));
    ASSERT_EQ(window.showings().size(), 1u);
    const RecordingPreviewWindow::Showing &shown = window.showings()[0];
    EXPECT_EQ(shown.kind, TSprVid::svOwnerDraw);
    EXPECT_EQ(shown.title, QStringLiteral("Присъствена форма"));
    // Two persons fit on one sheet, which has a front and a back.
    EXPECT_EQ(shown.pageCount, 2);
    EXPECT_EQ(shown.orientation, TOrientation::poLandscape);
    EXPECT_EQ(shown.paperSize, TPaperSize::A4);
    EXPECT_EQ(shown.marginLeft, 5);
    EXPECT_EQ(shown.marginRight, 5);
    EXPECT_EQ(shown.marginTop, 4);
    EXPECT_EQ(shown.marginBottom, 4);
    ASSERT_FALSE(shown.pageSizes.empty());
    EXPECT_GT(shown.pageSizes[0].width(), shown.pageSizes[0].height());
}
