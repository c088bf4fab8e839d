// The drawn declaration 6: the program's own form, the record's texts on it and the
// page as it comes out of the printer.

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Dekl6Graphic.h"
#include "FakePrinterCatalogue.h"
#include "PdfFacts.h"
#include "QtPrinterPageOutput.h"
#include "RecordingMessageSink.h"
#include "RecordingPreviewWindow.h"
#include "ReportFontMetrics.h"
#include "TMvkPrintPrw.h"
#include "TMvkPrinter.h"
#include "TPrwConstraints.h"

namespace {

// A record of four blocks: 1 and 3 printed, 2 counted but without its month, 4 empty.
QVariantMap record()
{
    // Block j takes the thirteen fields from F(7 + 13 * (j - 1)): F7, F20, F33 and F46 are the
    // months. Fields not set here stay absent from the map, and the tests rely on that for block 4
    // and for the zeros of block 3.
    QVariantMap r;
    r[QStringLiteral("F1")] = QStringLiteral("121234567");
    r[QStringLiteral("F2")] = QStringLiteral("Фирма ООД София");
    r[QStringLiteral("F3")] = 1;
    r[QStringLiteral("F4")] = QStringLiteral("office@firma.bg");
    r[QStringLiteral("F5")] = QStringLiteral("02 123456");
    r[QStringLiteral("F6")] = QStringLiteral("0888 123456");
    // Block 1: F7 ... F19.
    r[QStringLiteral("F7")] = 3;
    r[QStringLiteral("F8")] = 2007;
    // Single digits and slashes, to show that the drawing splits the date and pads its parts.
    r[QStringLiteral("F9")] = QStringLiteral("5/4/2007");
    r[QStringLiteral("F10")] = 1;
    r[QStringLiteral("F11")] = 3;
    // F12 gets 100.125 and F19 800.125. The eighth is exact in binary, so the expected 100.13
    // tests rounding of a true half.
    for (int n = 12; n <= 19; ++n)
        r[QStringLiteral("F%1").arg(n)] = 100.0 * (n - 11) + 0.125;
    // Block 2: month 0.
    r[QStringLiteral("F20")] = 0;
    r[QStringLiteral("F21")] = 2007;
    r[QStringLiteral("F22")] = QStringLiteral("05.04.2007");
    // An amount that would show up in column 2 if the block were drawn in spite of its month 0.
    r[QStringLiteral("F25")] = 9.99;
    // Block 3: a regular block without kind and with a date of no year after 1900.
    r[QStringLiteral("F33")] = 3;
    r[QStringLiteral("F34")] = 2007;
    r[QStringLiteral("F35")] = QStringLiteral("01.01.1900");
    r[QStringLiteral("F36")] = 0;
    r[QStringLiteral("F37")] = 0;
    // The first amount, item 10. F39 to F45 are left out and must be drawn as 0.00.
    r[QStringLiteral("F38")] = -12.5;
    return r;
}

// The texts of the drawing whose cell starts at the point.
std::vector<TDrawText> textsAt(const TFormDrawing &Drawing, int X, int Y)
{
    // Collects all matches instead of the first, so a text drawn twice at one place is noticed.
    std::vector<TDrawText> found;
    for (const TDrawText &text : Drawing.Texts())
        if (text.X == X && text.Y == Y)
            found.push_back(text);
    return found;
}

QString textAt(const TFormDrawing &Drawing, int X, int Y)
{
    const std::vector<TDrawText> found = textsAt(Drawing, X, Y);
    // With none or several texts the count is returned in their place, so the comparison fails and
    // its message shows how many there were.
    return found.size() == 1 ? found.front().Text : QStringLiteral("<%1 texts>").arg(found.size());
}

} // namespace

TEST(Dekl6Graphic, TheDateSplitsAtPointsElseAtSlashes)
{
    struct Case {
        const char *text;
        int day, month, year;
        bool valid;
    };
    // One point is enough to choose points as the separator: "05.04/2007" then has two parts and
    // is invalid. Valid means three parts, not a real date, so "ab.04.2007" is valid with day 0.
    // Invalid text leaves all three numbers at 0.
    const Case cases[] = {
        {"05.04.2007", 5, 4, 2007, true},   {"5/4/2007", 5, 4, 2007, true},  {" 5. 4.2007", 5, 4, 2007, true},
        {"ab.04.2007", 0, 4, 2007, true},   {"05.04/2007", 0, 0, 0, false},  {"1.2.3.4", 0, 0, 0, false},
        {"", 0, 0, 0, false},               {"05042007", 0, 0, 0, false},     {"1/2/3/4", 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TDekl6Date date = SplitDekl6Date(QString::fromUtf8(c.text));
        EXPECT_EQ(date.Valid, c.valid);
        EXPECT_EQ(date.Day, c.day);
        EXPECT_EQ(date.Month, c.month);
        EXPECT_EQ(date.Year, c.year);
    }
}

TEST(Dekl6Graphic, TheInsurerFieldsStandAtTheirPlacesInTheirFonts)
{
    const TFormDrawing texts = Dekl6RecordDrawing(record());
    struct Place {
        int x, y, width, points;
        bool bold;
        const char16_t *text;
    };
    // The six places follow F1 to F6. The e-mail address has the smaller font of 7 points and
    // starts 5 lower than its neighbours.
    const Place places[] = {
        {480, 45, 220, 12, true, u"121234567"},   {125, 100, 410, 10, false, u"Фирма ООД София"},
        {645, 100, 10, 10, false, u"1"},          {70, 130, 180, 7, false, u"office@firma.bg"},
        {300, 125, 150, 10, false, u"02 123456"}, {505, 125, 150, 10, false, u"0888 123456"},
    };
    for (const Place &p : places) {
        const QString expected = QString::fromUtf16(p.text);
        SCOPED_TRACE(expected.toStdString());
        const std::vector<TDrawText> found = textsAt(texts, p.x, p.y);
        // Must stop here on a miss, since the checks below read the first element.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].Text, expected);
        EXPECT_EQ(found[0].Width, p.width);
        EXPECT_EQ(found[0].Points, p.points);
        EXPECT_EQ(found[0].Bold, p.bold);
        EXPECT_EQ(found[0].Family, QStringLiteral("Arial"));
        EXPECT_EQ(found[0].Align, TDrawAlign::Left);
    }
}

TEST(Dekl6Graphic, APrintedBlockFillsItsColumnItemByItem)
{
    const TFormDrawing texts = Dekl6RecordDrawing(record());
    // Block 1: x offsets of 122.
    EXPECT_EQ(textAt(texts, 218, 150), QStringLiteral("К"));
    EXPECT_EQ(textAt(texts, 170, 175), QStringLiteral("03"));
    EXPECT_EQ(textAt(texts, 195, 175), QStringLiteral("2007"));
    EXPECT_EQ(textAt(texts, 265, 175), QStringLiteral("3"));
    const QStringList amounts{QStringLiteral("100.13"), QStringLiteral("200.13"), QStringLiteral("300.13"),
                              QStringLiteral("400.13"), QStringLiteral("500.13"), QStringLiteral("600.13"),
                              QStringLiteral("700.13"), QStringLiteral("800.13")};
    for (int item = 0; item < 8; ++item) {
        SCOPED_TRACE(item + 10);
        // Rows are 25 apart, so item 10 stands at 200 and item 17 at 375. All eight share one
        // right-aligned cell, which lines up their decimals.
        const std::vector<TDrawText> found = textsAt(texts, 165, 200 + 25 * item);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].Text, amounts[item]);
        EXPECT_EQ(found[0].Width, 110);
        EXPECT_EQ(found[0].Align, TDrawAlign::Right);
    }
    // The date "5/4/2007" as day, month and year, right-aligned.
    EXPECT_EQ(textAt(texts, 160, 400), QStringLiteral("05"));
    EXPECT_EQ(textAt(texts, 185, 400), QStringLiteral("04"));
    EXPECT_EQ(textAt(texts, 210, 400), QStringLiteral("2007"));
    EXPECT_EQ(textsAt(texts, 210, 400).front().Align, TDrawAlign::Right);

    // Block 3: x offsets of 366; a regular block, no kind, zeros, a negative amount,
    // no date for the year 1900.
    EXPECT_EQ(textAt(texts, 462, 150), QStringLiteral("0"));
    EXPECT_EQ(textAt(texts, 414, 175), QStringLiteral("03"));
    // Kind 0 draws nothing at all, whereas a missing amount is drawn as 0.00. The place is that of
    // block 1 moved by two columns: 265 + 244 = 509.
    EXPECT_TRUE(textsAt(texts, 509, 175).empty());
    EXPECT_EQ(textAt(texts, 409, 200), QStringLiteral("-12.50"));
    EXPECT_EQ(textAt(texts, 409, 225), QStringLiteral("0.00"));
    // The day and year cells of the date, 160 + 244 and 210 + 244, stay empty.
    EXPECT_TRUE(textsAt(texts, 404, 400).empty());
    EXPECT_TRUE(textsAt(texts, 454, 400).empty());
}

TEST(Dekl6Graphic, OnlyBlocksWithMonthAndYearArePrinted)
{
    const QVariantMap r = record();
    EXPECT_TRUE(Dekl6BlockPrinted(r, 1));
    EXPECT_FALSE(Dekl6BlockPrinted(r, 2));
    EXPECT_TRUE(Dekl6BlockPrinted(r, 3));
    EXPECT_FALSE(Dekl6BlockPrinted(r, 4));

    // Nothing of blocks 2 and 4 is drawn: their columns hold no text below the header.
    const TFormDrawing texts = Dekl6RecordDrawing(r);
    int block1 = 0, block3 = 0;
    for (const TDrawText &text : texts.Texts()) {
        // The insurer's fields all start above 150, so what remains belongs to the blocks.
        if (text.Y < 150)
            continue;
        // Turns the x position back into a block number. In block 1 texts start from 160 to 265,
        // and (160 - 35) / 122 and (265 - 35) / 122 both give 1; block 3 runs from 404 to 509 and
        // gives 3.
        const int j = (text.X - 35) / 122;
        SCOPED_TRACE(text.Text.toStdString());
        EXPECT_TRUE(j == 1 || j == 3) << "block " << j;
        block1 += j == 1;
        block3 += j == 3;
    }
    // Code, month, year, kind, eight amounts and three date parts; then without kind and date.
    EXPECT_EQ(block1, 15);
    // 15 less the kind and the three parts of the date.
    EXPECT_EQ(block3, 11);

    // A year alone does not print the block either.
    QVariantMap yearOnly;
    // F47 is the year of block 4, whose month F46 is absent.
    yearOnly[QStringLiteral("F47")] = 2007;
    EXPECT_FALSE(Dekl6BlockPrinted(yearOnly, 4));
    // The six insurer texts are drawn even when their fields are missing, so only the block adds
    // nothing.
    EXPECT_EQ(Dekl6RecordDrawing(yearOnly).Texts().size(), 6u);
}

// Every text the record puts on the page starts inside a box of the form, and its
// line fits the box's height; the form stays within 656 x 472 at (5, 5).
TEST(Dekl6Graphic, EveryTextOfTheRecordFallsInsideItsBoxOfTheForm)
{
    // Completes all four blocks, since the plain record leaves two of them undrawn and their boxes
    // would go untested.
    QVariantMap full = record();
    for (int j = 1; j <= 4; ++j) {
        // The block's first field: 7, 20, 33 and 46. Month, year and date follow it, and the kind
        // is at base + 4.
        const int base = 7 + 13 * (j - 1);
        full[QStringLiteral("F%1").arg(base)] = 12;
        full[QStringLiteral("F%1").arg(base + 1)] = 2050;
        full[QStringLiteral("F%1").arg(base + 2)] = QStringLiteral("31.12.2050");
        full[QStringLiteral("F%1").arg(base + 4)] = 4;
    }
    const TFormDrawing form = Dekl6FormDrawing();
    const TFormDrawing texts = Dekl6RecordDrawing(full);
    // Guards the loop below: a text that was not drawn could not fail it.
    ASSERT_EQ(texts.Texts().size(), 6u + 4 * 15);

    // The size given above added to the corner: 5 + 656 = 661 and 5 + 472 = 477.
    const TDrawBox outline{5, 5, 661, 477, true, false};
    ASSERT_FALSE(form.Boxes().empty());
    EXPECT_EQ(form.Boxes().front(), outline);
    for (const TDrawBox &box : form.Boxes()) {
        EXPECT_GE(box.Left, 5);
        EXPECT_GE(box.Top, 5);
        EXPECT_LE(box.Right, 661);
        EXPECT_LE(box.Bottom, 477);
    }
    for (const TDrawText &label : form.Texts()) {
        SCOPED_TRACE(label.Text.toStdString());
        EXPECT_GE(label.X, 5);
        EXPECT_LE(label.X + label.Width, 661);
    }

    for (const TDrawText &text : texts.Texts()) {
        SCOPED_TRACE(QStringLiteral("%1 at %2, %3").arg(text.Text).arg(text.X).arg(text.Y).toStdString());
        const int height = ReportFontMetrics::of(MakeReportFont(text.Family, text.Points, text.Bold)).rowHeight;
        // Only the edge the text is anchored to is tested, as a strip one unit wide. An amount at
        // 165 with width 110 is right-aligned, so its strip runs from 274 to 275; a left-aligned
        // text is tested from X to X + 1. The length of the text itself is not measured.
        const int right = text.Align == TDrawAlign::Right ? text.X + text.Width : text.X + 1;
        const int left = text.Align == TDrawAlign::Right ? right - 1 : text.X;
        bool inside = false;
        // Box 0 is the outline, which encloses the whole form and would let nearly any position
        // pass, so the search starts at 1.
        for (std::size_t i = 1; i < form.Boxes().size() && !inside; ++i) {
            const TDrawBox &box = form.Boxes()[i];
            inside = box.Left <= left && right <= box.Right && box.Top <= text.Y && text.Y + height <= box.Bottom;
        }
        EXPECT_TRUE(inside);
    }
}

TEST(Dekl6Graphic, TheFormNamesItsFieldsAndItems)
{
    const TFormDrawing form = Dekl6FormDrawing();
    QStringList texts;
    for (const TDrawText &text : form.Texts())
        texts << text.Text;
    const QString all = texts.join(QLatin1Char('|'));
    for (const QString &start :
         {QStringLiteral("1. "), QStringLiteral("2. "), QStringLiteral("3. "), QStringLiteral("4. "),
          QStringLiteral("5. "), QStringLiteral("6. "), QStringLiteral("7. "), QStringLiteral("8. "),
          QStringLiteral("9. "), QStringLiteral("10. "), QStringLiteral("11. "), QStringLiteral("12. "),
          QStringLiteral("13. "), QStringLiteral("14. "), QStringLiteral("15. "), QStringLiteral("16. "),
          QStringLiteral("17. "), QStringLiteral("18. ")}) {
        SCOPED_TRACE(start.toStdString());
        // Compares the start of each text because "11. " also contains "1. ". Exactly one match
        // means that no item is missing or numbered twice.
        EXPECT_EQ(std::count_if(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.startsWith(start); }), 1);
    }
    // The label of item 17 is too long for one line and is drawn as two texts.
    EXPECT_TRUE(texts.contains(QStringLiteral("17. Авансово удържан данък по")));
    EXPECT_TRUE(texts.contains(QStringLiteral("чл.42, ал.6 от ЗДДФЛ:")));
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(form.TextsEqualTo(QStringLiteral("Блок %1").arg(j)).size(), 1u) << j;
    // The blank form must not carry the insurer's number, which belongs to the record's drawing.
    EXPECT_FALSE(all.contains(QStringLiteral("121234567")));
}

// The page shown in the preview and printed into a PDF file: one portrait A4 page
// with the form's lines and the record's texts.
TEST(Dekl6Graphic, ThePreviewPrintsOnePortraitA4Page)
{
    // Holds the PDF and the settings file, and is deleted with them at the end of the test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RecordingMessageSink sink;
    FakePrinterCatalogue catalogue;
    const QString pdf = dir.filePath(QStringLiteral("dekl6.pdf"));
    catalogue.printer(FakePrinterCatalogue::pdfPrinterName()).pdfOutputFile = pdf;
    QtPrinterPageOutput qtOutput;
    // The page output is shared by the whole program. The earlier one is kept, because the new one
    // is a local object that dies with this test.
    IPrinterPageOutput *previous = SetPrinterPageOutput(&qtOutput);
    RecordingPreviewWindow window;
    // Prints from inside the preview, while it counts as open.
    window.setWhileOpen([](TMvkPrintPrw &preview) { EXPECT_TRUE(preview.Printer().Print(TPrintRequest())); });

    TMvkPrintPrw prw;
    prw.SetIniFileName(dir.filePath(QStringLiteral("dolm.ini")));
    EXPECT_TRUE(PrintDekl6Graphic(prw, record()));
    // Restored before the first fatal assertion below, which could otherwise leave the test with
    // the shared pointer aimed at a destroyed object.
    SetPrinterPageOutput(previous);

    ASSERT_EQ(window.showings().size(), 1u);
    const RecordingPreviewWindow::Showing &shown = window.showings().front();
    EXPECT_EQ(shown.kind, TSprVid::svOwnerDraw);
    EXPECT_EQ(shown.title, QStringLiteral("Декларация 6"));
    EXPECT_EQ(shown.pageCount, 1);
    EXPECT_TRUE(shown.hasConstraints);
    EXPECT_EQ(shown.orientation, TOrientation::poPortrait);
    EXPECT_EQ(shown.paperSize, TPaperSize::A4);
    EXPECT_EQ(shown.marginTop, 1);
    EXPECT_EQ(shown.marginBottom, 1);
    EXPECT_EQ(shown.marginLeft, 5);
    EXPECT_EQ(shown.marginRight, 1);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();

    const PdfFacts facts = PdfInfo(pdf);
    EXPECT_EQ(facts.pages, 1);
    // A4 measures 210 x 297 mm, about 595 x 842 points; width before height shows that the page is
    // upright.
    EXPECT_NEAR(facts.width, 595, 1);
    EXPECT_NEAR(facts.height, 842, 1);
    const QString text = PdfText(pdf);
    // The number and the amount come from the record and the heading below from the form, so both
    // drawings must have reached the page.
    EXPECT_TRUE(text.contains(QStringLiteral("121234567"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("800.13")));
    EXPECT_TRUE(text.contains(QStringLiteral("Данни за дължими вноски и данък по чл.42 от ЗДДФЛ")));
}
