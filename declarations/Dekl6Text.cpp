/*
 * Lays out a declaration record as a fixed-width text page and shows it in the print preview. Each
 * item line comes from one row helper, which pads the label and asks a small formatter for the
 * text of each block. The print function saves the finished lines to a temporary file and hands
 * the preview its name, so the layout can also be used without a preview.
 */
#include "Dekl6Text.h"

#include "Currency.h"
#include "FixedTexts.h"
#include "IPrintPreview.h"
#include "QdText.h"
#include "TVedomostWriter.h"

namespace {

constexpr int LineWidth = 103;
// A row takes 56 + 4 * 11 = 100 characters, within the 103 of the rule. The longest label, item
// 13, has 55; a label above 56 would need a wider column here.
constexpr int LabelWidth = 56;
constexpr int ColumnWidth = 11;

QString Rule() { return RepeatChar(QLatin1Char('-'), LineWidth); }

QString Two(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
QString Four(int value) { return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0')); }

// A typed "05.03.2005" becomes "05/03/2005", 10 characters in a column of 11. Text that does not
// split into three parts is printed as typed rather than dropped.
QString DateColumn(const TDekl6Block &block)
{
    if (block.Date.isEmpty())
        return QString();
    const QString date = Dekl6SlashDate(block.Date);
    return date.isEmpty() ? block.Date : date;
}

// The formatter's type is a template parameter, so lambdas and a plain function such as DateColumn
// both fit. It runs only for printed blocks; a blank block still takes its 11 characters, which
// keeps the later columns in place.
template <typename Value>
QString Row(const QString &label, const TDekl6Record &record, Value value)
{
    QString line = PadRight(label, LabelWidth);
    for (const TDekl6Block &block : record.Blocks)
        line += PadLeft(block.Printed() ? value(block) : QString(), ColumnWidth);
    return line;
}

} // namespace

QStringList Dekl6TextLines(const TDekl6Record &Record)
{
    QStringList lines;
    lines << Rule() << CenterText(QStringLiteral("Д Е К Л А Р А Ц И Я"), LineWidth)
          << CenterText(QStringLiteral("образец №6"), LineWidth)
          << CenterText(QStringLiteral("\"Данни за дължими вноски и данък по чл.42 от ЗДДФЛ\""), LineWidth)
          << Rule();
    lines << QStringLiteral("1. Код на осигурителя: ") + Record.F1
          << QStringLiteral("2. Наименование на осигурителя: ") + Record.F2
          << QStringLiteral("3. Член на осиг. каса: ") + QString::number(Record.F3)
          << QStringLiteral("4. E-mail: ") + Record.F4 << QStringLiteral("5. Телефон: ") + Record.F5
          << QStringLiteral("6. GSM: ") + Record.F6;
    lines << Rule()
          << QStringLiteral("                                                                  1           2    "
                            "       3           4")
          << Rule();
    lines << Row(QStringLiteral("7. Код корекция:"), Record,
                 [](const TDekl6Block &b) { return QString::number(b.Correction); });
    lines << Row(QStringLiteral("8. Вид плащане:"), Record,
                 [](const TDekl6Block &b) { return QString::number(b.Kind); });
    lines << Row(QStringLiteral("9. Месец и година:"), Record,
                 [](const TDekl6Block &b) { return Two(b.Month) + QLatin1Char('.') + Four(b.Year); });
    static const QString amountLabels[8] = {
        QStringLiteral("10.Дължими вноски за ДОО:"),
        QStringLiteral("11.Дължими вноски за Учителски пенсионен фонд:"),
        QStringLiteral("12.Дължими вноски за ДЗПО-Универсален пенсионен фонд:"),
        QStringLiteral("13.Дължими вноски за ДЗПО-Професионален пенсионен фонд:"),
        QStringLiteral("14.Дължими вноски за здравно осигуряване:"),
        QStringLiteral("15.Дължими вноски за фонд \"ГВРС\":"),
        QStringLiteral("16.Авансово удържан данък по чл.42 от ЗДДФЛ:"),
        QStringLiteral("17.Авансово удържан данък по чл.42,ал.6 от ЗДДФЛ:"),
    };
    // Index i is item 10 + i, so the labels must stay in the order of the stored amounts: i = 6 is
    // item 16.
    for (int i = 0; i < 8; ++i) {
        lines << Row(amountLabels[i], Record, [i](const TDekl6Block &b) {
            return Currency::fromStorage(b.Amounts[i]).toString(2);
        });
    }
    lines << Row(QStringLiteral("18.Дата на изплащане/Начисляване:"), Record, DateColumn);
    lines << Rule() << QString() << QStringLiteral("Подпис:.................") << QStringLiteral("           (печат)");
    return lines;
}

void PrintDekl6Text(IPrintPreview &Preview, const TDekl6Record &Record)
{
    // The file must be saved before the preview gets its name, and Execute comes last, after the
    // text and title are set.
    const QString fileName = NewTempFileName();
    TVedomostWriter writer;
    writer.WriteLines(Dekl6TextLines(Record));
    writer.Save(fileName);
    Preview.Header().clear();
    Preview.Footer().clear();
    Preview.SetTextFile(fileName);
    Preview.SetTitle(QStringLiteral("Декларация 6"));
    Preview.Execute();
}
