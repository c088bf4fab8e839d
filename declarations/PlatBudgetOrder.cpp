// The budget payment order, printed for orders submitted before 3 June 2006.
#include "PlatOrderForms.h"

#include "PlatFormWriter.h"
#include "QdAmountWords.h"
#include "QdDates.h"
#include "TPlatFirmaInfo.h"
#include "TPlatOrder.h"

using namespace PlatForm;

namespace {

// Shades whole rows from TopRow to BottomRow inclusive. The lower edge is the top of the row after
// the last one, so rows 13 to 14 are filled down to where a row 15 would start.
void shade(TFormDrawing &Drawing, int Left, int TopRow, int Right, int BottomRow)
{
    Drawing.Shade(Left, RowTop(TopRow), Right, RowTop(BottomRow + 1), false, ShadeGrey);
}

} // namespace

// Draws the form from top to bottom with fixed positions. The writer holds a reference to the
// drawing, so both work on the same object until it is returned. Labels are always written, while
// an empty value leaves its cell blank. Flags affects the shading alone.
TFormDrawing BudgetOrderDrawing(const TPlatOrder &Order, const TPlatFirmaInfo &Payer, int Flags)
{
    TFormDrawing d;
    // The true asks for bold values, unlike the IBAN form.
    TPlatFormWriter w(d, true);
    w.Header(1, QStringLiteral("До: ") + Order.Podat_Banka, Order.MiastoPodava);
    w.Header(2, QStringLiteral("Клон: ") + Order.Podat_Klon,
             IsEmptyDate(Order.DataPodava) ? QString() : LongDateText(Order.DataPodava));
    w.Header(3, QStringLiteral("Адрес: ") + Order.Podat_Adres,
             QStringLiteral("Наредител: ......................................"));

    // Shading goes in ahead of the row texts and the frame, so that what is drawn later lies over
    // the grey. The edges at 206, 166 and 226 repeat separators of rows 2, 3 and 4 in the Frame
    // call below; move them together.
    if (!(Flags & NoShading)) {
        shade(d, 6, 2, 206, 2);
        shade(d, 6, 3, 166, 3);
        shade(d, 226, 4, 534, 4);
        shade(d, 6, 13, 534, 14);
    }

    w.Label(1, 10, 520, QStringLiteral("Платете на - име на получателя"));
    w.Value(1, 10, 520, Order.Poluch_Ime);

    w.Label(2, 10, 200, QStringLiteral("Сметка N на получателя"));
    w.Label(2, 210, 120, QStringLiteral("Параграф по ЕБК"));
    w.Label(2, 330, 200, QStringLiteral("БИН на получателя по ЕБК"));
    w.Value(2, 10, 200, Order.Poluch_Smetka);
    w.Value(2, 210, 120, Order.Paragraph);
    w.Value(2, 330, 200, Order.Poluch_BIN);

    w.Label(3, 10, 160, QStringLiteral("Банков код на банката на получателя"));
    w.Label(3, 170, 360, QStringLiteral("При банка - име на банката на получателя"));
    w.Value(3, 10, 160, Order.Poluch_BKod);
    w.Value(3, 170, 360, Order.Poluch_Banka);

    // The title takes two notes because its lines differ in size and weight, which Label, with its
    // one font, cannot give.
    w.Note(LabelY(4), 10, 220, QStringLiteral("Платежно нареждане"), 12, false, TDrawAlign::Center);
    w.Label(4, 230, 60, QStringLiteral("Вид валута"));
    w.Label(4, 290, 240, QStringLiteral("Сума"));
    // 3 above the line that follows the title's.
    w.Note(LabelY(4) + 16, 10, 220, QStringLiteral("за плащане към бюджета"), 9, true, TDrawAlign::Center);
    w.Value(4, 230, 60, QStringLiteral("лв."));
    w.Value(4, 290, 240, BudgetAmountText(Order.SUMA), TDrawAlign::Right);

    w.Label(5, 10, 520, QStringLiteral("Сума с думи"));
    // Words and figures come from the same SUMA, so the two rows cannot name different amounts.
    w.Value(5, 10, 520, AmountToWords(QStringLiteral("лв."), Order.SUMA));

    w.Label(6, 10, 520, QStringLiteral("Основание за плащане/внасяне"));
    w.Value(6, 10, 520, Order.Osnovanie);

    w.Label(7, 10, 520, QStringLiteral("Още пояснения"));

    w.DocumentAndPeriod(Order, QStringLiteral("Период, за който се отнася плащането"));

    w.Label(10, 10, 520, QStringLiteral("Задължено лице"));
    w.Value(10, 10, 520, Payer.Name);

    w.Label(11, 10, 260, QStringLiteral("БУЛСТАТ на задълженото лице"));
    w.Label(11, 330, 200, QStringLiteral("ЕГН на задълженото лице"));
    w.Value(11, 10, 260, Payer.Bulstat);

    w.Label(12, 10, 200, QStringLiteral("N от НДР на задълженото лице"));
    w.Label(12, 330, 200, QStringLiteral("БИН на наредител по ЕБК"));
    w.Value(12, 10, 200, Payer.NDR);

    w.Label(13, 10, 200, QStringLiteral("Сметка N на наредителя"));
    w.Label(13, 330, 200, QStringLiteral("Банков код на банката на наредителя"));
    w.Value(13, 10, 200, Order.Podat_Smetka);
    w.Value(13, 330, 200, Order.Podat_BKod);

    w.Label(14, 10, 260, QStringLiteral("Счетоводител"));
    w.Label(14, 270, 260, QStringLiteral("Касиер"));

    // The form has 14 rows, so the top of row 15 is the lower edge of the frame. A change in the
    // number of rows must be made here and in the Frame call.
    const int notes = RowTop(15) + NotesGap;
    w.Note(notes, 10, 465,
           QStringLiteral("*Вид документ: 1 - декларация; 2 - ревизионен акт; 3 - наказателно постановление; "
                          "4 - авансова вноска; 5 - данъчен партиден номер на имот; 6 - постановление за "
                          "принудително събиране; 9 - други."),
           7, false, TDrawAlign::Left, true);
    w.Note(notes, 490, 50, QStringLiteral("№ 1092Q"), 7, true);

    // From and To count from the top of the frame at 35 per row: {206, 35, 70} divides row 2, and
    // {326, 350, 455} runs through rows 11 to 13. The separator {266, 295, 315} begins 15 below
    // the top of row 9, because the period label runs across the full width above it.
    w.Frame(14,
            {{206, 35, 70}, {326, 35, 70}, {166, 70, 105}, {226, 105, 140}, {286, 105, 140}, {366, 245, 280},
             {266, 295, 315}, {326, 350, 455}, {266, 455, 490}},
            BudgetCutBottom);
    return d;
}
