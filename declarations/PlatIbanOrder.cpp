// The IBAN payment order and deposit slip, printed for orders submitted from
// 3 June 2006 on or without a date of submission.
#include "PlatOrderForms.h"

#include <QFontMetrics>

#include "PlatFormWriter.h"
#include "ReportFontMetrics.h"
#include "QdAmountWords.h"
#include "TPlatFirmaInfo.h"
#include "TPlatOrder.h"

using namespace PlatForm;

namespace {

// Printed in two places, beside the recipient in row 1 and beside the obliged person in row 10.
const QString s_foreigner = QStringLiteral("Чуждестранно лице по смисъла на валутния закон");

// The cells of row 11 the obliged person's identifier goes to.
enum class IdCell { Bulstat, EGN, LN4 };

// Picks the one cell of row 11 to fill and puts the matching text into Id. The tests run by
// precedence: a ten-character Bulstat, then the order's own identifier, then the Bulstat of
// whatever length.
IdCell idCellOf(const TPlatOrder &Order, const TPlatFirmaInfo &Payer, QString &Id)
{
    // An EGN has ten characters, so a Bulstat of that length is printed as one, even when the
    // order has a Podat_EGN. Only the length is looked at.
    if (Payer.Bulstat.size() == 10) {
        Id = Payer.Bulstat;
        return IdCell::EGN;
    }
    // Podat_EGN holds either kind of personal number, and Podat_IsLn4 tells which cell it belongs
    // to.
    if (!Order.Podat_EGN.isEmpty()) {
        Id = Order.Podat_EGN;
        return Order.Podat_IsLn4 ? IdCell::LN4 : IdCell::EGN;
    }
    // This may be empty too, in which case Value writes nothing and the whole row keeps only its
    // labels.
    Id = Payer.Bulstat;
    return IdCell::Bulstat;
}

} // namespace

// Fills the form row by row, through a writer that holds a reference to the returned drawing. Of
// the Flags only BudgetFirm is looked at, for the charges cell in row 14.
TFormDrawing IbanOrderDrawing(const TPlatOrder &Order, const TPlatFirmaInfo &Payer, int Flags)
{
    TFormDrawing d;
    TPlatFormWriter w(d, false);
    w.Header(1, QStringLiteral("До: ") + Order.Podat_Banka,
             QStringLiteral("Уникален регистрационен номер: ....................................."));
    w.Header(2, QStringLiteral("Клон: ") + Order.Podat_Klon,
             QStringLiteral("Дата на представяне: ..............................................."));
    w.Header(3, QStringLiteral("Адрес: ") + Order.Podat_Adres,
             QStringLiteral("Наредител: ......................................"));
    // The recipient's bank is named only when it is not the payer's.
    const bool otherBank = Order.Poluch_BKod != Order.Podat_BKod;

    w.Label(1, 10, 520, QStringLiteral("Платете на - име на получателя"));
    w.Value(1, 10, 520, Order.Poluch_Ime);
    // Placed by height instead of by row, since it is a small wrapped text inside the narrow box
    // right of the separator at 476.
    w.Note(FrameTop + 7, 480, 50, s_foreigner, 4, true, TDrawAlign::Center, true);

    w.Label(2, 10, 300, QStringLiteral("IBAN на получателя"));
    w.Label(2, 400, 150, QStringLiteral("BIC на банката на получателя"));
    w.Value(2, 10, 300, Order.Poluch_IBAN);
    if (otherBank)
        w.Value(2, 400, 150, Order.Poluch_BKod);

    w.Label(3, 10, 440, QStringLiteral("При банка - име на банката на получателя"));
    w.Label(3, 450, 100, QStringLiteral("Вид плащане***"));
    if (otherBank)
        w.Value(3, 10, 460, Order.Poluch_Banka);
    // Written whether or not the recipient's bank is named, because the paragraph does not depend
    // on the bank.
    w.Value(3, 454, 160, Order.Paragraph);

    // Size 8: in size 9 the title is wider than its cell.
    w.Note(LabelY(4), 5, 270, QStringLiteral("ПЛАТЕЖНО НАРЕЖДАНЕ / ВНОСНА БЕЛЕЖКА"), 8, true, TDrawAlign::Center);
    w.Label(4, 280, 60, QStringLiteral("Вид валута"));
    w.Label(4, 340, 240, QStringLiteral("Сума"));
    // 3 above the line that follows the title's.
    w.Note(LabelY(4) + 14, 10, 270, QStringLiteral("за плащане от/към бюджета"), 9, false, TDrawAlign::Center);
    w.Value(4, 280, 60, QStringLiteral("BGN"));
    // Right alignment makes the end of the cell decisive: 332 + 200 = 532, just inside the frame's
    // edge at 534.
    w.Value(4, 332, 200, IbanAmountText(Order.SUMA), TDrawAlign::Right);

    w.Label(5, 10, 520, QStringLiteral("Сума с думи"));
    w.Value(5, 10, 520, AmountToWords(QStringLiteral("лв."), Order.SUMA));

    w.Label(6, 10, 520, QStringLiteral("Основание за плащане"));
    w.Value(6, 10, 520, Order.Osnovanie);

    w.Label(7, 10, 520, QStringLiteral("Още пояснения"));
    w.Value(7, 10, 520, Order.MoreInfo);

    w.DocumentAndPeriod(Order, QStringLiteral("Период, за който се плаща"));

    w.Label(10, 10, 520,
            QStringLiteral("Задължено лице - наименование на юридическото лице или трите имена на физическото лице"));
    // The obliged person is taken from the order, while the ordering party in row 12 is the payer
    // firm, so the two names can differ.
    w.Value(10, 10, 520, Order.ZaduljLice);
    // Row 10 starts 9 * 35 = 315 below the top of the frame; adding the same 7 as in row 1 gives
    // 322.
    w.Note(FrameTop + 322, 480, 50, s_foreigner, 4, true, TDrawAlign::Center, true);

    w.Label(11, 10, 260, QStringLiteral("БУЛСТАТ на задълженото лице"));
    w.Label(11, 164, 200, QStringLiteral("ЕГН на задълженото лице"));
    w.Label(11, 330, 200, QStringLiteral("ЛНЧ на задълженото лице"));
    QString id;
    // The call sets id before a case is entered. A nine-character Bulstat with an empty Podat_EGN
    // goes to the first cell; with Podat_EGN filled and Podat_IsLn4 set, that number goes to the
    // third and the Bulstat is not printed.
    switch (idCellOf(Order, Payer, id)) {
    case IdCell::Bulstat:
        w.Value(11, 10, 260, id);
        break;
    case IdCell::EGN:
        // The starts at 164 and 330 lie 4 to the right of the row's separators at 160 and 326, so
        // a moved separator needs its label and value moved too.
        w.Value(11, 164, 200, id);
        break;
    case IdCell::LN4:
        w.Value(11, 330, 200, id);
        break;
    }

    w.Label(12, 10, 520,
            QStringLiteral("Наредител - наименование на юридическото лице или трите имена на физическото лице"));
    w.Value(12, 10, 520, Payer.Name);

    w.Label(13, 10, 300, QStringLiteral("IBAN на наредителя"));
    w.Label(13, 400, 150, QStringLiteral("BIC на банката на наредителя"));
    w.Value(13, 10, 300, Order.Podat_IBAN);
    w.Value(13, 400, 150, Order.Podat_BKod);

    w.Label(14, 10, 300, QStringLiteral("Платежна система"));
    w.Label(14, 164, 50, QStringLiteral("Такси***"));
    w.Label(14, 230, 100, QStringLiteral("Дата на изпълнение"));
    w.Label(14, 450, 100, QStringLiteral("Вид плащане***"));
    w.Value(14, 10, 300, QStringLiteral("БИСЕРА"));
    // A budget firm's order leaves the charges cell blank; other orders get the fixed code.
    if (!(Flags & BudgetFirm))
        w.Value(14, 168, 50, QStringLiteral("002"));
    // The submission date is used as the date of execution, while the date of presentation in the
    // header stays a dotted line.
    w.Value(14, 234, 150, PlatDateText(Order.DataPodava));

    w.Label(15, 10, 260, QStringLiteral("Банков служител"));
    w.Label(15, 270, 260, QStringLiteral("Касиер"));

    // With 15 rows the top of row 16 is the lower edge of the frame, so this number goes with the
    // row count in the Frame call.
    const int notes = RowTop(16) + NotesGap;
    // The four notes stand side by side, starting at 10, 104, 208 and 330, with line breaks set by
    // hand to keep them narrow. A line of this one wider than 94 would run into the second note.
    w.Note(notes, 10, 100,
           QStringLiteral("*Вид документ:\n\r1-декларация\n\r2-ревизионен акт\n\r3-наказ.постановление\n\r"
                          "4-авансова вноска"),
           6, false, TDrawAlign::Left, true);
    // The text painter drops a blank first line, so this note, which continues the
    // first one, starts a line lower.
    const int noteLine = QFontMetrics(MakeReportFont(QStringLiteral("Arial"), 6)).height();
    // The shift was measured in a font of size 6, the size passed here; changing one without the
    // other would put the lines of the two notes out of step.
    w.Note(notes + noteLine, 104, 100,
           QStringLiteral("5-парт.номер на имот\n\r6-постановление за\n\r  принуд.събиране\n\r9-други"), 6, false,
           TDrawAlign::Left, true);
    w.Note(notes, 208, 100,
           QStringLiteral("**Такси:\n\r1-за сметка на наредителя\n\r2-споделена (стандарт за\n\r  местни преводи)\n\r"
                          "3-за сметка на получателя"),
           6, false, TDrawAlign::Left, true);
    w.Note(notes, 330, 100,
           QStringLiteral("***Вид плащане - попълва се\n\rза сметки на администратори\n\rна приходи и на Централния\n\r"
                          "бюджет"),
           6, false, TDrawAlign::Left, true);

    // Offsets count from the top of the frame at 35 per row, so {160, 455, 490} to {446, 455, 490}
    // cut row 14 into its five cells. Rows 5, 6, 7 and 12 have no separator, as their single value
    // takes the full width. In row 9 the separator starts at 295 instead of 280 to stay below the
    // period label.
    w.Frame(15,
            {{476, 0, 35},
             {226, 35, 70},
             {396, 35, 70},
             {446, 70, 105},
             {276, 105, 140},
             {336, 105, 140},
             {46, 245, 280},
             {366, 245, 280},
             {266, 295, 315},
             {476, 315, 350},
             {160, 350, 385},
             {326, 350, 385},
             {226, 420, 455},
             {396, 420, 455},
             {160, 455, 490},
             {226, 455, 490},
             {360, 455, 490},
             {446, 455, 490},
             {266, 490, 525}},
            IbanCutBottom);
    return d;
}
