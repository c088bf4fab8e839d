/*
 * Draws declaration 6 in two layers and shows them as one page: the empty form with its frames and
 * labels, and the texts of one record. Both layers use the same page coordinates, so moving a box
 * means moving the matching text in the other layer. Rows are placed by their text line and
 * columns by the block number, and those constants serve both layers. PrintDekl6Graphic joins the
 * layers and draws them when the preview asks for its pages. The date splitting found here also
 * serves the text file, through Dekl6SlashDate.
 */
#include "Dekl6Graphic.h"

#include <array>

#include <QPainter>

#include "Currency.h"
#include "TMetafilePageList.h"
#include "TMvkPrintPrw.h"
#include "TPrwConstraints.h"

namespace {

// The form's outline on the page.
constexpr int s_left = 5;
constexpr int s_top = 5;
// With the left edge at 5 the frame ends at 661, and with the top at 5 it ends at 477.
constexpr int s_right = s_left + 656;
constexpr int s_bottom = s_top + 472;

// Block j (1 to 4) fills the column from 122j + 35; the last one reaches the frame.
constexpr int s_blockStep = 122;
constexpr int s_blockShift = 35;
// Block 1 starts at 157 and block 4 at 523.
int blockLeft(int j)
{
    return s_blockStep * j + s_blockShift;
}
int blockRight(int j)
{
    // By the common step block 4 would end at 645; taking the frame's edge instead makes it 138
    // wide, where the others are 122.
    return j == 4 ? s_right : blockLeft(j + 1);
}

// The rows of items 7 to 18: the text line of a row and its box, 25 high from 5
// above the line.
constexpr int s_rowHeight = 25;
int rowTop(int Line)
{
    return Line - 5;
}

// The lines of the rows lie 25 apart, the height of a box, so the rows meet without gaps. The
// first box starts at 145, where the header's last band ends, and the last one ends at 420.
constexpr int s_codeLine = 150;
constexpr int s_periodLine = 175;
constexpr int s_firstAmountLine = 200;
constexpr int s_dateLine = 400;

// Items 7 to 18: their lines and labels (two lines at most).
struct TItemRow {
    // The line of the row's values; rowTop turns it into the top of the box.
    int Line;
    const char16_t *First;
    // Empty, not null, for a label of one line: drawItems converts it without a test and centres
    // the first line when nothing follows.
    const char16_t *Second;
};
// Eleven rows carry twelve items because items 8 and 9 share one. The rows of items 10 to 17 must
// keep the lines that drawBlock computes for the amounts, 200 to 375 in steps of 25.
constexpr std::array<TItemRow, 11> s_items{{
    {s_codeLine, u"7. Код корекция:", u""},
    {s_periodLine, u"8. Вид плащане:", u"9. Месец/година:"},
    {200, u"10. Дължими вноски за ДОО:", u""},
    {225, u"11. Дължими вноски за", u"Учителски пенсионен фонд:"},
    {250, u"12. Дължими вноски за ДЗПО –", u"Универсален пенсионен фонд:"},
    {275, u"13. Дължими вноски за ДЗПО -", u"Професионален пенсионен фонд:"},
    {300, u"14. Дължими вноски", u"за здравно осигуряване:"},
    {325, u"15. Дължими вноски за фонд", u"\"ГВРС\":"},
    {350, u"16. Авансово удържан данък по", u"чл.42 от ЗДДФЛ:"},
    {375, u"17. Авансово удържан данък по", u"чл.42, ал.6 от ЗДДФЛ:"},
    {s_dateLine, u"18. Дата на изплащане/", u"начисляване:"},
}};

// The value of field n of the record.
QVariant field(const QVariantMap &Record, int N)
{
    // A name missing from the map gives an invalid QVariant, which reads on as an empty text or 0.
    return Record.value(QStringLiteral("F") + QString::number(N));
}

// The field at a position (0 to 12) of block j (1 to 4).
QVariant blockField(const QVariantMap &Record, int J, int Position)
{
    // Blocks count from 1 here. Block 1 begins at F7, and position 12 of block 4 is 7 + 39 + 12 =
    // F58.
    return field(Record, 7 + 13 * (J - 1) + Position);
}

QString twoDigits(int Value)
{
    // Fills with zeros but never cuts: 5 gives "05" and 123 stays "123".
    return QStringLiteral("%1").arg(Value, 2, 10, QLatin1Char('0'));
}

QString fourDigits(int Value)
{
    return QStringLiteral("%1").arg(Value, 4, 10, QLatin1Char('0'));
}

// Draws the bands above the item rows, from 40 to 70, 70 to 120 and 120 to 145. Each starts where
// the one before ends, and the last must end at the top of the row of item 7.
void drawHeader(TFormDrawing &Form)
{
    Form.SetFont(12, true);
    Form.Text(s_left, 9, s_right - s_left, QStringLiteral("Д Е К Л А Р А Ц И Я   образец № 6"), TDrawAlign::Center);
    Form.SetFont(9);
    Form.Text(s_left, 26, s_right - s_left, QStringLiteral("Данни за дължими вноски и данък по чл.42 от ЗДДФЛ"),
              TDrawAlign::Center);

    // Field 1 in its box on the right.
    Form.Frame(s_left, 40, s_right, 70);
    Form.SetFont(8, true);
    Form.Text(10, 49, 300, QStringLiteral("1. Код на осигурителя (ЕИК по БУЛСТАТ, ЕГН/ЛНЧ):"));
    // Dekl6RecordDrawing puts the text of field 1 at (480, 45), just inside this box.
    Form.Frame(475, 42, 657, 67);

    // Fields 2 and 3: the name's box and the small box of the insurance fund.
    Form.Frame(s_left, 70, s_right, 120);
    Form.SetFont(8, true);
    Form.Text(10, 76, 400, QStringLiteral("2. Наименование на осигурителя"));
    Form.Text(520, 76, 137, QStringLiteral("3. Член на осиг. каса"), TDrawAlign::Right);
    Form.Frame(120, 96, 540, 117);
    // The value of field 3 is written at 645, four pixels inside this box.
    Form.Frame(641, 96, 657, 117);

    // Fields 4 to 6 side by side.
    Form.Frame(s_left, 120, 240, 145);
    Form.Frame(240, 120, 455, 145);
    Form.Frame(455, 120, s_right, 145);
    Form.SetFont(7);
    Form.Text(9, 130, 60, QStringLiteral("4. E-mail:"));
    Form.Text(243, 128, 56, QStringLiteral("5. Телефон:"));
    Form.Text(459, 128, 45, QStringLiteral("6. GSM:"));
}

// Draws the grid with its labels first and then the small boxes inside each block, which drawBlock
// later fills.
void drawItems(TFormDrawing &Form)
{
    for (const TItemRow &item : s_items) {
        const int top = rowTop(item.Line);
        Form.Frame(s_left, top, blockLeft(1), top + s_rowHeight);
        for (int j = 1; j <= 4; ++j)
            Form.Frame(blockLeft(j), top, blockRight(j), top + s_rowHeight);
        Form.SetFont(6, true);
        const QString second = QString::fromUtf16(item.Second);
        // A single label sits 8 below the top of the row; with two, they sit 3 and 13 below it.
        Form.Text(9, second.isEmpty() ? top + 8 : top + 3, blockLeft(1) - 12, QString::fromUtf16(item.First));
        if (!second.isEmpty())
            Form.Text(9, top + 13, blockLeft(1) - 12, second);
    }

    for (int j = 1; j <= 4; ++j) {
        // This base lies 35 to the left of the block's edge, so an offset of 45 is 10 pixels
        // inside the block. drawBlock uses the same base, which makes the offsets of the two
        // functions directly comparable.
        const int x = s_blockStep * j;
        // Item 7: the block's number and the box of its correction code.
        Form.SetFont(7, true);
        Form.Text(blockLeft(j) + 4, s_codeLine + 3, 50, QStringLiteral("Блок ") + QString::number(j));
        // The code itself is written at x + 96, inside this box.
        Form.Frame(x + 92, rowTop(s_codeLine) + 3, x + 110, rowTop(s_codeLine) + s_rowHeight - 3);
        // Items 8 and 9: month, year and kind of payment.
        const int periodTop = rowTop(s_periodLine) + 3;
        const int periodBottom = rowTop(s_periodLine) + s_rowHeight - 3;
        Form.Frame(x + 45, periodTop, x + 70, periodBottom);
        Form.Frame(x + 70, periodTop, x + 116, periodBottom);
        Form.SetFont(6);
        Form.Text(x + 118, s_periodLine + 3, 22, QStringLiteral("вид:"));
        // Ends at x + 156, one pixel short of the right edge that blocks 1 to 3 have.
        Form.Frame(x + 139, periodTop, x + 156, periodBottom);
        // Item 18: day, month and year.
        const int dateTop = rowTop(s_dateLine) + 3;
        const int dateBottom = rowTop(s_dateLine) + s_rowHeight - 3;
        // The boxes of day, month and year share their edges at 61 and 86; the texts start one or
        // two pixels inside them.
        Form.Frame(x + 37, dateTop, x + 61, dateBottom);
        Form.Frame(x + 61, dateTop, x + 86, dateBottom);
        Form.Frame(x + 86, dateTop, x + 131, dateBottom);
    }

    // The signature below the rows.
    Form.SetFont(9);
    Form.Text(400, 440, 250, QStringLiteral("Подпис: ................."));
    Form.Text(452, 456, 100, QStringLiteral("(печат)"));
}

// Sets no font of its own, so the size in force when Dekl6RecordDrawing calls it applies.
void drawBlock(TFormDrawing &Texts, const QVariantMap &Record, int J)
{
    const int x = s_blockStep * J;
    // A stored code other than 1 prints as "0", the same reading as in Dekl6CorrectionIndex.
    Texts.Text(x + 96, s_codeLine, 10,
               blockField(Record, J, 3).toInt() == 1 ? QStringLiteral("К") : QStringLiteral("0"));
    Texts.Text(x + 48, s_periodLine, 20, twoDigits(blockField(Record, J, 0).toInt()));
    Texts.Text(x + 73, s_periodLine, 40, fourDigits(blockField(Record, J, 1).toInt()));
    const int kind = blockField(Record, J, 4).toInt();
    // A kind of 0 means that none was chosen, and its box stays empty.
    if (kind != 0)
        Texts.Text(x + 143, s_periodLine, 40, QString::number(kind));
    for (int position = 5; position <= 12; ++position) {
        const Currency amount = Currency::fromStorage(blockField(Record, J, position).toDouble());
        Texts.Text(x + 43, s_firstAmountLine + 25 * (position - 5), 110, amount.toString(2), TDrawAlign::Right);
    }
    const QString dateText = blockField(Record, J, 2).toString();
    const TDekl6Date date = SplitDekl6Date(dateText);
    // A text that does not split leaves the year at 0, so this test also keeps unreadable dates
    // off the form.
    if (!dateText.isEmpty() && date.Year > 1900) {
        Texts.Text(x + 38, s_dateLine, 20, twoDigits(date.Day), TDrawAlign::Right);
        Texts.Text(x + 63, s_dateLine, 20, twoDigits(date.Month), TDrawAlign::Right);
        Texts.Text(x + 88, s_dateLine, 40, fourDigits(date.Year), TDrawAlign::Right);
    }
}

} // namespace

TDekl6Date SplitDekl6Date(const QString &Text)
{
    QStringList parts = Text.split(QLatin1Char('.'));
    // "05/03/2024" holds no dot and comes back as one part, so it is split again at the slashes.
    if (parts.size() != 3)
        parts = Text.split(QLatin1Char('/'));
    TDekl6Date date;
    if (parts.size() != 3)
        return date;
    date.Day = parts.at(0).trimmed().toInt();
    date.Month = parts.at(1).trimmed().toInt();
    date.Year = parts.at(2).trimmed().toInt();
    // Valid only says that there were three parts. "a.b.c" is valid with three zeros, so a caller
    // that needs a real date must look at the numbers too.
    date.Valid = true;
    return date;
}

bool Dekl6BlockPrinted(const QVariantMap &Record, int J)
{
    return blockField(Record, J, 0).toInt() >= 1 && blockField(Record, J, 1).toInt() >= 1;
}

TFormDrawing Dekl6FormDrawing()
{
    TFormDrawing form;
    form.Frame(s_left, s_top, s_right, s_bottom);
    drawHeader(form);
    drawItems(form);
    return form;
}

// Texts only, without frames. The places repeat the boxes and labels of drawHeader.
TFormDrawing Dekl6RecordDrawing(const QVariantMap &Record)
{
    TFormDrawing texts;
    texts.SetFont(12, true);
    texts.Text(480, 45, 220, field(Record, 1).toString());
    texts.SetFont(10);
    texts.Text(125, 100, 410, field(Record, 2).toString());
    texts.Text(645, 100, 10, QString::number(field(Record, 3).toInt()));
    // The e-mail gets a smaller font than the telephone fields, and the size is raised again
    // before the remaining texts and the blocks.
    texts.SetFont(7);
    texts.Text(70, 130, 180, field(Record, 4).toString());
    texts.SetFont(10);
    texts.Text(300, 125, 150, field(Record, 5).toString());
    texts.Text(505, 125, 150, field(Record, 6).toString());
    for (int j = 1; j <= 4; ++j) {
        if (Dekl6BlockPrinted(Record, j))
            drawBlock(texts, Record, j);
    }
    return texts;
}

TPrwConstraints Dekl6GraphicConstraints()
{
    TPrwConstraints constraints;
    constraints.Margins.SetTop(1);
    constraints.Margins.SetBottom(1);
    constraints.Margins.SetLeft(5);
    constraints.Margins.SetRight(1);
    constraints.Orientation = TOrientation::poPortrait;
    // A4 is both the only size offered and the one chosen on the next line.
    constraints.PaperSizes = PaperSizes::bitOf(TPaperSize::A4);
    constraints.PaperSize = TPaperSize::A4;
    return constraints;
}

bool PrintDekl6Graphic(TMvkPrintPrw &Prw, const QVariantMap &Record)
{
    TFormDrawing page = Dekl6FormDrawing();
    // No offset is needed because both drawings already use page coordinates; the texts are
    // appended after the form.
    page.Append(Dekl6RecordDrawing(Record), 0, 0);
    const TPrwConstraints constraints = Dekl6GraphicConstraints();
    // The callback holds the page by reference, so it must not run after this function has
    // returned.
    return Prw.ShowGraphicSpr(QStringLiteral("Декларация 6"), constraints,
                              [&page](int Width, int Height, TMetafilePageList &Pages) {
                                  // Clearing first keeps the result at one page when the callback
                                  // is run again.
                                  Pages.Clear();
                                  TMetafile &sheet = Pages.AddPage();
                                  sheet.SetSize(QSize(Width, Height));
                                  page.Draw(sheet.Picture());
                              });
}
