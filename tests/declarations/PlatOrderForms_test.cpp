// The drawn payment-order forms: what each holds and where, for representative
// orders, and how the forms lie on the pages.
#include <QPicture>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "PlatOrderFixture.h"
#include "PlatOrderForms.h"
#include "QStringPrinter.h"
#include "QdAmountWords.h"
#include "QdDates.h"
#include "TGraphFaktur.h"
#include "TMetafilePageList.h"

using namespace PlatForm;

namespace {

// Builds payment-order drawings from the sample order and payer and compares their recorded texts,
// boxes and lines with expected coordinates, so the layout is checked without looking at pixels.
// The helpers here pick boxes out of a drawing or build an expected text for a row. The form tests
// change a fresh copy of the sample order and hand it to the budget or the IBAN drawing function,
// while the text tests call the formatting functions directly. The last tests go through
// TGraphFaktur, which puts forms side by side on pages and then paints them into a page list that
// the test starts with one page.
int framePen2Count(const TFormDrawing &d)
{
    int count = 0;
    for (const TDrawBox &box : d.Boxes())
        count += box.Framed && !box.Dotted && box.PenWidth == 2;
    return count;
}

// Keeps the boxes in drawing order, because the shading test compares the whole vector and so also
// fixes the order in which the fields are shaded.
std::vector<TDrawBox> shaded(const TFormDrawing &d)
{
    std::vector<TDrawBox> boxes;
    for (const TDrawBox &box : d.Boxes())
        if (box.Shaded)
            boxes.push_back(box);
    return boxes;
}

// Returns the first dotted box. Without one the test is marked as failed but goes on.
TDrawBox cutFrame(const TFormDrawing &d)
{
    for (const TDrawBox &box : d.Boxes())
        if (box.Dotted)
            return box;
    ADD_FAILURE() << "no cut frame";
    // ADD_FAILURE does not leave the function, so an empty box is returned and the caller's
    // comparison then fails as well.
    return {};
}

// Builds the whole expected text of a value cell, so a comparison covers place, width, font, size,
// weight and alignment together. The vertical position, taken from the row by ValueY, comes before
// X in TDrawText.
TDrawText cell(int Row, int X, int Width, const QString &Text, int Points, bool Bold,
               TDrawAlign Align = TDrawAlign::Left)
{
    return TDrawText{ValueY(Row), X, Width, Text, QStringLiteral("Arial"), Points, Bold, Align};
}

} // namespace

TEST(PlatBudgetOrder, WritesTheOrderAndThePayerInTheirCellsInBold)
{
    // The sample is changed so that this form's own formats show: a paragraph code with a dollar
    // sign, an amount with two thousands groups, and a payer with an NDR.
    TPlatOrder order = sampleOrder();
    order.DataPodava = QDate(2006, 6, 1);
    order.Paragraph = QStringLiteral("$ДОД");
    order.SUMA = Currency::fromStorage(1234567.8);
    TPlatFirmaInfo payer = samplePayer();
    payer.NDR = QStringLiteral("1234567");
    const TFormDrawing d = BudgetOrderDrawing(order, payer, 0);

    EXPECT_EQ(onlyText(d, QStringLiteral("До: Банка ДСК")),
              (TDrawText{HeaderTop, 10, 255, QStringLiteral("До: Банка ДСК"), QStringLiteral("Arial"), 10}));
    // onlyText fails unless exactly one text equals the given one, so these lines also prove that
    // the place is written once.
    EXPECT_EQ(onlyText(d, QStringLiteral("София")).Y, HeaderTop);
    EXPECT_EQ(onlyText(d, QStringLiteral("София")).X, 265);
    EXPECT_EQ(onlyText(d, QStringLiteral("Клон: Клон Център")).Y, HeaderTop + HeaderLine);
    EXPECT_EQ(onlyText(d, LongDateText(QDate(2006, 6, 1))).Y, HeaderTop + HeaderLine);
    EXPECT_EQ(onlyText(d, QStringLiteral("Адрес: ул. Московска 19")).Y, HeaderTop + 2 * HeaderLine);

    // The cells of a split row meet edge to edge. In row 2 they start at 10, 210 and 330 with
    // widths 200, 120 and 200, which ends at 530, the same right edge as a full cell of 520 from
    // 10.
    const std::vector<TDrawText> values{
        cell(1, 10, 520, QStringLiteral("ТД на НАП - София"), 12, true),
        cell(2, 10, 200, QStringLiteral("7000000001"), 12, true),
        cell(2, 210, 120, QStringLiteral("$ДОД"), 12, true),
        cell(2, 330, 200, QStringLiteral("BIN001"), 12, true),
        cell(3, 10, 160, QStringLiteral("BNBGBGSD"), 12, true),
        cell(3, 170, 360, QStringLiteral("БНБ - Централно управление"), 12, true),
        cell(4, 230, 60, QStringLiteral("лв."), 12, true),
        cell(4, 290, 240, QStringLiteral("1 234 567.80"), 12, true, TDrawAlign::Right),
        cell(5, 10, 520, AmountToWords(QStringLiteral("лв."), Currency::fromStorage(1234567.8)), 12, true),
        cell(6, 10, 520, QStringLiteral("Данък върху доходите"), 12, true),
        cell(8, 10, 40, QStringLiteral("1"), 12, true),
        cell(8, 50, 320, QStringLiteral("Д-17"), 12, true),
        cell(9, 110, 160, QStringLiteral("01.05.2006"), 12, true),
        cell(9, 370, 160, QStringLiteral("31.05.2006"), 12, true),
        cell(10, 10, 520, QStringLiteral("Ромашка ООД - София"), 12, true),
        cell(11, 10, 260, QStringLiteral("121212121"), 12, true),
        cell(12, 10, 200, QStringLiteral("1234567"), 12, true),
        cell(13, 10, 200, QStringLiteral("1234567890"), 12, true),
        cell(13, 330, 200, QStringLiteral("STSABGSF"), 12, true),
    };
    // Each value is looked up by its whole text and then compared in full, so every text in the
    // table has to be unique in the drawing. The "1" of row 8 does not clash with the amount,
    // which merely begins with that digit.
    for (const TDrawText &value : values)
        EXPECT_EQ(onlyText(d, value.Text), value) << value.Text.toStdString();
    // The sample order does carry this text, so its absence comes from the form and not from
    // missing data.
    EXPECT_TRUE(d.TextsEqualTo(QStringLiteral("отдел Цех 1")).empty()) << "the budget order has no more info";
    EXPECT_EQ(onlyText(d, QStringLiteral("за плащане към бюджета")),
              (TDrawText{LabelY(4) + 16, 10, 220, QStringLiteral("за плащане към бюджета"), QStringLiteral("Arial"), 9,
                         true, TDrawAlign::Center}));
    const TDrawText label = onlyText(d, QStringLiteral("Сметка N на наредителя"));
    // The expected text is copied from the label itself. The lookup has already settled the
    // wording, and what is compared here is the place, width and font.
    EXPECT_EQ(label, (TDrawText{LabelY(13), 10, 200, label.Text, QStringLiteral("Arial"), 7}));
    EXPECT_TRUE(onlyText(d, QStringLiteral("№ 1092Q")).Bold);
    // The legend is found by how it begins, since its text goes on after this part and onlyText
    // needs the whole of it.
    const auto legend = std::find_if(d.Texts().begin(), d.Texts().end(), [](const TDrawText &t) {
        return t.Text.startsWith(QStringLiteral("*Вид документ: 1 - декларация;"));
    });
    // A fatal check, because the lines below dereference the iterator.
    ASSERT_NE(legend, d.Texts().end());
    EXPECT_TRUE(legend->WordWrap);
    EXPECT_EQ(legend->Points, 7);
    EXPECT_GT(legend->Y, RowTop(15));
}

TEST(PlatBudgetOrder, ShadesItsFourFieldsUnlessTheFlagSaysNo)
{
    const TFormDrawing d = BudgetOrderDrawing(sampleOrder(), samplePayer(), 0);
    // Coordinates are left, top, right and bottom, with rows 35 high. The first three boxes cover
    // parts of the second, third and fourth rows, and the last one, from 420 to 490, covers two
    // whole rows. They are filled without a frame, so they are not counted as the form's frame.
    const std::vector<TDrawBox> expected{
        {6, FrameTop + 35, 206, FrameTop + 70, false, true, 1, false, ShadeGrey},
        {6, FrameTop + 70, 166, FrameTop + 105, false, true, 1, false, ShadeGrey},
        {226, FrameTop + 105, 534, FrameTop + 140, false, true, 1, false, ShadeGrey},
        {6, FrameTop + 420, 534, FrameTop + 490, false, true, 1, false, ShadeGrey},
    };
    EXPECT_EQ(shaded(d), expected);
    EXPECT_TRUE(shaded(BudgetOrderDrawing(sampleOrder(), samplePayer(), NoShading)).empty());
    // The flag is zero here, as in the first drawing, so the missing shading belongs to the IBAN
    // form itself and does not depend on NoShading.
    EXPECT_TRUE(shaded(IbanOrderDrawing(sampleOrder(), samplePayer(), 0)).empty());
}

TEST(PlatOrderForms, FrameRowsSeparatorsAndCutLineOfEachForm)
{
    // What differs between the two forms: the number of rows in the frame, the number of vertical
    // separators, and the bottom of the cut frame.
    struct Case {
        const char *name;
        TFormDrawing drawing;
        int rows;
        int separators;
        int cutBottom;
    };
    const Case cases[] = {
        {"budget", BudgetOrderDrawing(sampleOrder(), samplePayer(), 0), 14, 9, BudgetCutBottom},
        {"iban", IbanOrderDrawing(sampleOrder(), samplePayer(), 0), 15, 19, IbanCutBottom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(framePen2Count(c.drawing), 1);
        const auto frame = std::find_if(c.drawing.Boxes().begin(), c.drawing.Boxes().end(),
                                        [](const TDrawBox &b) { return b.PenWidth == 2; });
        // The count above is a check that lets the test go on, so this one has to stop it before
        // the iterator is dereferenced.
        ASSERT_NE(frame, c.drawing.Boxes().end());
        // The height follows from the row count: 14 rows give 490 for the budget order and 15 rows
        // give 525 for the IBAN order.
        EXPECT_EQ(*frame, (TDrawBox{6, FrameTop, 534, FrameTop + 35 * c.rows, true, false, 2}));
        int rowLines = 0;
        int separators = 0;
        for (const TDrawLine &line : c.drawing.Lines()) {
            // A line with equal Y ends is taken as a row line. Anything else must be vertical, so
            // a slanted line would fail in the other branch.
            if (line.Y1 == line.Y2) {
                // Row lines stop 3 short of the frame, whose edges are at 6 and 534.
                EXPECT_EQ(line.X1, 9);
                EXPECT_EQ(line.X2, 531);
                EXPECT_EQ((line.Y1 - FrameTop) % 35, 0);
                ++rowLines;
            } else {
                EXPECT_EQ(line.X1, line.X2);
                // A separator may span several rows but must stay within the frame's height.
                EXPECT_GE(line.Y1, FrameTop);
                EXPECT_LE(line.Y2, FrameTop + 35 * c.rows);
                ++separators;
            }
        }
        // The frame itself closes the top and the bottom, so 14 rows need 13 lines between them
        // and 15 rows need 14.
        EXPECT_EQ(rowLines, c.rows - 1);
        EXPECT_EQ(separators, c.separators);
        EXPECT_EQ(cutFrame(c.drawing), (TDrawBox{0, 0, 540, c.cutBottom, true, false, 1, true}));
        for (const TDrawText &t : c.drawing.Texts()) {
            EXPECT_GE(t.X, 0) << t.Text.toStdString();
            // Compares the top of each text with the cut line. The height of the text is not taken
            // into account.
            EXPECT_LT(t.Y, c.cutBottom) << t.Text.toStdString();
        }
    }
}

TEST(PlatIbanOrder, WritesTheOrderInRegularValuesWithTheAmountLedByLessThanSigns)
{
    TPlatOrder order = sampleOrder();
    // With an obliged person named, row 10 holds that name and row 12 the payer firm. In the
    // budget test above, row 10 holds the firm.
    order.ZaduljLice = QStringLiteral("Иван Петров Иванов");
    const TFormDrawing d = IbanOrderDrawing(order, samplePayer(), 0);

    EXPECT_EQ(onlyText(d, QStringLiteral("Уникален регистрационен номер: .....................................")).X,
              265);
    EXPECT_EQ(onlyText(d, QStringLiteral("Дата на представяне: ...............................................")).Y,
              HeaderTop + HeaderLine);
    // The same order gives other content than on the budget form: both IBANs in place of the old
    // account numbers, the numeric payment kind, BGN as the currency, the extra information in row
    // 7, and a row 14 with the payment system, the fees code and the execution date.
    const std::vector<TDrawText> values{
        cell(1, 10, 520, QStringLiteral("ТД на НАП - София"), 12, false),
        cell(2, 10, 300, QStringLiteral("BG44UNCR70001512345678"), 12, false),
        cell(2, 400, 150, QStringLiteral("BNBGBGSD"), 12, false),
        cell(3, 10, 460, QStringLiteral("БНБ - Централно управление"), 12, false),
        cell(3, 454, 160, QStringLiteral("111212"), 12, false),
        cell(4, 280, 60, QStringLiteral("BGN"), 12, false),
        cell(4, 332, 200, QStringLiteral("<<<<<<<<<<<<<<<1234.50"), 12, false, TDrawAlign::Right),
        cell(5, 10, 520, QStringLiteral("Хиляда двеста тридесет и четири лв. и 50 ст."), 12, false),
        cell(6, 10, 520, QStringLiteral("Данък върху доходите"), 12, false),
        cell(7, 10, 520, QStringLiteral("отдел Цех 1"), 12, false),
        cell(8, 10, 40, QStringLiteral("1"), 12, false),
        cell(9, 110, 160, QStringLiteral("01.05.2006"), 12, false),
        cell(10, 10, 520, QStringLiteral("Иван Петров Иванов"), 12, false),
        cell(11, 10, 260, QStringLiteral("121212121"), 12, false),
        cell(12, 10, 520, QStringLiteral("Ромашка ООД - София"), 12, false),
        cell(13, 10, 300, QStringLiteral("BG80BNBG96611020345678"), 12, false),
        cell(13, 400, 150, QStringLiteral("STSABGSF"), 12, false),
        cell(14, 10, 300, QStringLiteral("БИСЕРА"), 12, false),
        cell(14, 168, 50, QStringLiteral("002"), 12, false),
        cell(14, 234, 150, QStringLiteral("10.06.2006"), 12, false),
    };
    for (const TDrawText &value : values)
        EXPECT_EQ(onlyText(d, value.Text), value) << value.Text.toStdString();
    // The note stands on the form twice, so onlyText, which accepts a single match, cannot be used
    // here.
    const std::vector<TDrawText> notes =
        d.TextsEqualTo(QStringLiteral("Чуждестранно лице по смисъла на валутния закон"));
    // Must be fatal, since both elements are read by index below.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0], (TDrawText{FrameTop + 7, 480, 50, notes[0].Text, QStringLiteral("Arial"), 4, true,
                                   TDrawAlign::Center, true}));
    // The second note lies 315 below the first, which is nine rows of 35, so it has the same place
    // within the tenth row as the first has within the top row.
    EXPECT_EQ(notes[1].Y, FrameTop + 322);
}

// The recipient's BIC and bank, the fees code and the date of execution, each
// present or left out.
TEST(PlatIbanOrder, LeavesOutWhatTheOrderDoesNotCallFor)
{
    // Each case changes one condition and states which of the three optional parts are still
    // drawn.
    struct Case {
        const char *name;
        QString poluchBKod;
        int flags;
        QDate dataPodava;
        bool bankShown;
        bool feesShown;
        bool dateShown;
    };
    // The sample payer's bank has the BIC STSABGSF. Giving the recipient the same BIC removes the
    // recipient's BIC and bank name, BudgetFirm removes the fees code, and a null date removes the
    // execution date. NoShading in the last case leaves the other parts as they were.
    const Case cases[] = {
        {"other_bank", QStringLiteral("BNBGBGSD"), 0, QDate(2006, 6, 10), true, true, true},
        {"same_bank", QStringLiteral("STSABGSF"), 0, QDate(2006, 6, 10), false, true, true},
        {"budget_firm", QStringLiteral("BNBGBGSD"), BudgetFirm, QDate(2006, 6, 10), true, false, true},
        {"no_date", QStringLiteral("BNBGBGSD"), NoShading, QDate(), true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPlatOrder order = sampleOrder();
        order.Poluch_BKod = c.poluchBKod;
        order.DataPodava = c.dataPodava;
        const TFormDrawing d = IbanOrderDrawing(order, samplePayer(), c.flags);
        // Checked by place and not by text: in the same-bank case that BIC is still written in the
        // payer's cell, so a search for the text would find it.
        EXPECT_EQ(hasTextAt(d, 400, ValueY(2)), c.bankShown);
        EXPECT_EQ(d.TextsEqualTo(QStringLiteral("БНБ - Централно управление")).size(), c.bankShown ? 1u : 0u);
        EXPECT_EQ(d.TextsEqualTo(QStringLiteral("002")).size(), c.feesShown ? 1u : 0u);
        EXPECT_EQ(hasTextAt(d, 234, ValueY(14)), c.dateShown);
        EXPECT_EQ(hasTextAt(d, 454, ValueY(3)), true) << "the payment kind is always written";
    }
}

TEST(PlatIbanOrder, PutsTheObligedPersonsIdentifierInItsCell)
{
    // The expected X tells which of the three cells of row 11 is used: 10 for a firm's number, 164
    // for an EGN and 330 for an LN4.
    struct Case {
        const char *name;
        QString payerBulstat;
        QString podatEGN;
        bool isLn4;
        int x;
        QString id;
    };
    // The second case has both a ten-digit payer number and an owner's EGN, and the payer's number
    // is the one written. With a firm number of 9 or 13 digits the owner's identifier replaces it,
    // and the LN4 flag decides between the last two cells.
    const Case cases[] = {
        {"firm", QStringLiteral("121212121"), QString(), false, 10, QStringLiteral("121212121")},
        {"person_as_firm", QStringLiteral("7501011232"), QStringLiteral("8002022345"), false, 164,
         QStringLiteral("7501011232")},
        {"owner_egn", QStringLiteral("121212121"), QStringLiteral("8002022345"), false, 164,
         QStringLiteral("8002022345")},
        {"owner_ln4", QStringLiteral("1212121210001"), QStringLiteral("1000000001"), true, 330,
         QStringLiteral("1000000001")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPlatOrder order = sampleOrder();
        order.Podat_EGN = c.podatEGN;
        order.Podat_IsLn4 = c.isLn4;
        TPlatFirmaInfo payer = samplePayer();
        payer.Bulstat = c.payerBulstat;
        const TFormDrawing d = IbanOrderDrawing(order, payer, 0);
        // Counting every text of the row shows that the other two cells stay empty, which the
        // lookup of the identifier alone would not.
        int written = 0;
        for (const TDrawText &t : d.Texts())
            written += t.Y == ValueY(11);
        EXPECT_EQ(written, 1);
        EXPECT_EQ(onlyText(d, c.id).X, c.x);
        EXPECT_EQ(onlyText(d, c.id).Y, ValueY(11));
    }
}

TEST(PlatOrderTexts, AmountsAndDatesAsTheFormsWriteThem)
{
    struct Case {
        double suma;
        const char *budget;
        const char *iban;
    };
    // The IBAN form fills the amount with less-than signs up to 22 characters and does not group
    // thousands: 1234.50 has 7 characters and gets 15 signs. A minus sign takes one of the 22
    // places, so -1234.50 gets 14. The amount 999.995 rounds up to 1000.00, which also brings in
    // the budget form's group space.
    const Case cases[] = {
        {0.0, "0.00", "<<<<<<<<<<<<<<<<<<0.00"},
        {5.0, "5.00", "<<<<<<<<<<<<<<<<<<5.00"},
        {999.995, "1 000.00", "<<<<<<<<<<<<<<<1000.00"},
        {1234.5, "1 234.50", "<<<<<<<<<<<<<<<1234.50"},
        {123456789012.34, "123 456 789 012.34", "<<<<<<<123456789012.34"},
        {-1234.5, "-1 234.50", "<<<<<<<<<<<<<<-1234.50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.suma);
        EXPECT_EQ(BudgetAmountText(Currency::fromStorage(c.suma)), QString::fromUtf8(c.budget));
        EXPECT_EQ(IbanAmountText(Currency::fromStorage(c.suma)), QString::fromUtf8(c.iban));
    }
    EXPECT_EQ(PlatDateText(QDate(2006, 6, 3)), QStringLiteral("03.06.2006"));
    // A null date and the program's own empty date both give an empty text.
    EXPECT_EQ(PlatDateText(QDate()), QString());
    EXPECT_EQ(PlatDateText(EmptyDate()), QString());
}

TEST(PlatOrderTexts, TheBudgetOrderIsForDatesBeforeTheThirdOfJune2006)
{
    // June 2 is the last day of the budget order and June 3 the first of the IBAN order. An order
    // without a date, in either form of emptiness, is not a budget order.
    const std::pair<QDate, bool> cases[] = {
        {QDate(2005, 12, 31), true}, {QDate(2006, 6, 1), true},  {QDate(2006, 6, 2), true},
        {QDate(2006, 6, 3), false},  {QDate(2011, 1, 1), false}, {QDate(), false},
        {EmptyDate(), false},
    };
    for (const auto &[date, budget] : cases)
        EXPECT_EQ(UsesBudgetOrder(date), budget) << date.toString(Qt::ISODate).toStdString();
}

TEST(TGraphFaktur, LaysTheFormsOutOnThePagesByTheLayout)
{
    QList<TPlatOrder> orders;
    // Numbered recipients make it possible to tell from a page's texts which order each form came
    // from.
    for (int i = 1; i <= 3; ++i) {
        TPlatOrder order = sampleOrder();
        order.Poluch_Ime = QStringLiteral("Получател %1").arg(i);
        orders << order;
    }
    // For each page the left edges of the forms' recipients, as "<order>@<x>".
    struct Case {
        const char *name;
        TPlatLayout layout;
        std::vector<QStringList> pages;
    };
    // The second form on a page is shifted by 540, the width of the cut frame, so a recipient at
    // 10 appears at 550. With three different orders, the last one stands alone on the left of the
    // second page.
    const Case cases[] = {
        {"two_same",
         TPlatLayout::TwoSame,
         {{"1@10", "1@550"}, {"2@10", "2@550"}, {"3@10", "3@550"}}},
        {"two_different", TPlatLayout::TwoDifferent, {{"1@10", "2@550"}, {"3@10"}}},
        {"one_per_page", TPlatLayout::OnePerPage, {{"1@10"}, {"2@10"}, {"3@10"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both forms write the recipient at the same X, so one table of expected pages serves for
        // both.
        for (bool budget : {true, false}) {
            const TGraphFaktur faktur(orders, c.layout, 0, samplePayer(), QStringLiteral("dolm.ini"));
            const std::vector<TFormDrawing> pages = faktur.PageDrawings(budget);
            // Fatal, because the expected pages are read by the same index in the loop.
            ASSERT_EQ(pages.size(), c.pages.size());
            for (std::size_t p = 0; p < pages.size(); ++p) {
                QStringList found;
                // The prefix is ten characters long with its space, so mid(10) leaves the order's
                // number.
                for (const TDrawText &t : pages[p].Texts())
                    if (t.Text.startsWith(QStringLiteral("Получател ")))
                        found << t.Text.mid(10) + QLatin1Char('@') + QString::number(t.X);
                EXPECT_EQ(found, c.pages[p]) << p;
                int cutFrames = 0;
                for (const TDrawBox &box : pages[p].Boxes())
                    cutFrames += box.Dotted;
                // Each form brings its own cut frame, so their number equals the number of forms
                // on the page.
                EXPECT_EQ(cutFrames, int(c.pages[p].size()));
            }
        }
    }
}

TEST(TGraphFaktur, PaintsOnePageOfThePrintableSizeForEachPageDrawing)
{
    // Three orders, two to a page, need two pages.
    const TGraphFaktur faktur({sampleOrder(), sampleOrder(), sampleOrder()}, TPlatLayout::TwoDifferent, 0,
                              samplePayer(), QStringLiteral("dolm.ini"));
    TMetafilePageList pages;
    // The list starts with one page and ends with two, so painting uses the page that is already
    // there and adds a page for the second drawing.
    pages.AddPage();
    faktur.PaintIbanOrders(1085, 763, pages);
    ASSERT_EQ(pages.Count(), 2);
    EXPECT_EQ(pages.Pages(0)->Size(), QSize(1085, 763));
    // The bounds of the recorded picture show that something was really drawn on the added page.
    EXPECT_FALSE(pages.Pages(1)->Picture().boundingRect().isEmpty());
}

TEST(TGraphFaktur, PaintingWithoutTheSettingsFileIsAnInternalError)
{
    // The last argument is the name of the settings file, and an empty one has to stop both
    // painting functions.
    const TGraphFaktur faktur({sampleOrder()}, TPlatLayout::OnePerPage, 0, samplePayer(), QString());
    TMetafilePageList pages;
    pages.AddPage();
    for (bool budget : {true, false}) {
        // The exception is caught by hand because its message is checked too. An exception of
        // another type is not caught here and fails the test.
        try {
            budget ? faktur.PaintBudgetOrders(756, 1092, pages) : faktur.PaintIbanOrders(756, 1092, pages);
            ADD_FAILURE() << "no error";
        } catch (const EAssertionFailed &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Ini file not set"));
        }
        // The page list is shared by both rounds, so a count of one after each shows that neither
        // call added a page before it threw.
        EXPECT_EQ(pages.Count(), 1);
    }
}
