/*
 * Turns finished payslips, each a list of text lines, into the lines of a printed page.
 * AddEmployerPart writes a second column to the right of one payslip, OrderFishove sorts the
 * payslips by height, and FishPageLines lays them side by side and breaks the pages. The
 * employer's part can lengthen a payslip, so it has to be added before the sorting, and the
 * BlockWidth given must match the payslips' form, as FishBlockWidth returns it.
 */
#include "FishLayout.h"

#include <algorithm>

#include "QdText.h"
#include "ReportFormat.h"
#include "TParagraph.h"

namespace {

// The employer's part stands after one blank, in 31 characters.
constexpr int s_sobstWidth = 31;

// The box of a page that shows no payslips, its second and third lines given.
QStringList messageBox(const QStringList &Texts)
{
    const QString stars = RepeatChar(QLatin1Char('*'), 44);
    QStringList lines{stars};
    lines << Texts;
    lines << stars << QString();
    return lines;
}

// Appends to the payslip's line, which grows by lines of FishWidth blanks as needed.
void appendAt(QStringList &Fish, qsizetype Line, const QString &Text)
{
    // Line counts from 0. The added lines are FishWidth blanks, so below the end of a short
    // payslip the employer's column still starts at the same place.
    while (Fish.size() <= Line)
        Fish << Spaces(FishWidth);
    Fish[Line] += Text;
}

} // namespace

int FishBlockWidth(bool WithSobst)
{
    return WithSobst ? FishWidthWithSobst : FishWidth;
}

void AddEmployerPart(QStringList &Fish, const QList<TFishSobstLine> &Lines)
{
    // leftJustified pads but does not cut, so the two columns line up only while no payslip line
    // is longer than FishWidth.
    for (QString &line : Fish)
        line = line.leftJustified(FishWidth);
    const QString rule = QLatin1Char(' ') + RepeatChar(QLatin1Char('-'), s_sobstWidth);
    qsizetype at = 0;
    appendAt(Fish, at++, QLatin1Char(' ') + CenterText(QStringLiteral("<< ЗА СМЕТКА НА РАБОТОДАТЕЛЯ >>"), s_sobstWidth));
    appendAt(Fish, at++, rule);
    appendAt(Fish, at++, QStringLiteral(" НАИМЕНОВАНИЕ"));
    appendAt(Fish, at++, QStringLiteral(" *** ") + PadRight(QStringLiteral("ВИД ПЛ."), 13) + QStringLiteral(" СУМА-РАБОТОД."));
    appendAt(Fish, at++, rule);
    Currency total;
    for (const TFishSobstLine &line : Lines) {
        if (line.SumaSobst == Currency())
            continue;
        appendAt(Fish, at++, QLatin1Char(' ') + PadRight(line.Text.left(s_sobstWidth), 36));
        // The format fills the 31 characters exactly: 4 + 14 + 1 + 12.
        appendAt(Fish, at++,
                 QLatin1Char(' ') + ReportFormat("*** %-14s %12.2f", {ParagraphTitle(line.Paragraph), line.SumaSobst}));
        total = total + line.SumaSobst;
    }
    appendAt(Fish, at++, rule);
    appendAt(Fish, at++, QLatin1Char(' ') + Spaces(15) + FormatFixed(total, 16));
    appendAt(Fish, at++, rule);
}

void OrderFishove(QList<QStringList> &Fishove)
{
    std::stable_sort(Fishove.begin(), Fishove.end(),
                     [](const QStringList &a, const QStringList &b) { return a.size() < b.size(); });
}

QStringList FishPageLines(const QList<QStringList> &Fishove, int BlockWidth, int CharsPerRow, int RowsPerPage)
{
    if (Fishove.isEmpty())
        return messageBox({QStringLiteral("Няма фишове за изобразяване.")});
    // The 2 blanks count for the last block too: 136 characters hold 136 / 42 = 3 blocks of 40,
    // but 136 / 75 = 1 block of 73.
    const int perRow = BlockWidth + 2 > 0 ? CharsPerRow / (BlockWidth + 2) : 0;
    if (perRow <= 0)
        return messageBox({QStringLiteral("Справката се нуждае от по-широк лист."),
                           QStringLiteral("Изберете по-широк лист от бутона \"Настройки\"")});

    QStringList lines;
    const QString emptyBlock = Spaces(BlockWidth);
    const qsizetype count = Fishove.size();
    int used = 0;
    for (qsizetype first = 0; first < count; first += perRow) {
        const qsizetype last = std::min(count, first + perRow);
        qsizetype height = 0;
        for (qsizetype k = first; k < last; ++k)
            height = std::max(height, Fishove.at(k).size());
        // One row is kept for the blank line between block rows. With 60 rows per page and 25
        // used, 34 remain: a height of 34 stays on the page, 35 starts a new one.
        if (RowsPerPage - used - 1 < height) {
            lines << QStringLiteral("%break");
            used = 0;
        } else if (used > 0) {
            lines << emptyBlock;
            ++used;
        }
        for (qsizetype row = 0; row < height; ++row) {
            QString line;
            for (qsizetype k = first; k < last; ++k) {
                const QStringList &fish = Fishove.at(k);
                line += row < fish.size() ? PadRight(fish.at(row), BlockWidth) : emptyBlock;
                line += QStringLiteral("  ");
            }
            lines << line;
            ++used;
        }
    }
    lines << QString();
    return lines;
}
