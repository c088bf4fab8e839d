/*
 * Lays out the self-insured part of the payroll sheet in two passes over the rows. The first adds
 * up each benefit column to find which ones show and how wide the line becomes; the second writes
 * the owners' lines and sums the amounts for the closing line. Header, rows and totals repeat the
 * same sequence of widths and blanks, so a change to one of them must be made in all three.
 */
#include "SobstVedomostLayout.h"

#include <algorithm>

#include "FixedTexts.h"
#include "QdText.h"
#include "SobstColumns.h"
#include "VedomFormat.h"

namespace {

// An amount "######0.00" right-aligned in the width, never cut.
QString amount(Currency Value, int Width)
{
    return VedomPadLeft(FormatSuma2(Value), Width);
}

// A column's total: a whole number of days or an amount kept to the cent.
struct ColumnTotal
{
    long long Days = 0;
    Currency Sum;
    // Only the member that fits the column's type is ever added to, so the other stays 0 and
    // testing both works for either type.
    bool isZero() const { return Days == 0 && Sum == Currency(); }
};

void add(ColumnTotal &Total, const TVedomColumn &Column, const QVariant &Value)
{
    // A null adds nothing. Amounts are rounded before they are added, so the total agrees with the
    // figures printed: 10.004 twice gives 20.00, where the unrounded sum would show as 20.01.
    if (Value.isNull())
        return;
    if (Column.Type == TVedomColumnType::Integer)
        Total.Days += Value.toLongLong();
    else
        Total.Sum = Total.Sum + Currency::fromStorage(Value.toDouble()).roundToCents();
}

// Wraps the total in the type of the column's own values, so that FormatVedomValue prints it in
// the same form and width as the cells above it.
QVariant totalValue(const ColumnTotal &Total, const TVedomColumn &Column)
{
    if (Column.Type == TVedomColumnType::Integer)
        return QVariant(Total.Days);
    return QVariant(Total.Sum.toStorage());
}

} // namespace

QStringList LayoutSobstVedomost(const QList<TSobstVedomRow> &Rows)
{
    const QList<TVedomColumn> &all = SobstColumns();
    const QList<TSobstCell> &cells = SobstCells();

    // First pass: the columns with a total, at their width.
    QList<ColumnTotal> totals(all.size());
    // QList::value gives an invalid QVariant past the end of a short Values list, which add skips
    // as null.
    for (const TSobstVedomRow &row : Rows)
        for (int i = 0; i < all.size(); ++i)
            add(totals[i], all.at(i), row.Values.value(i));
    QList<int> shown;
    QList<TVedomColumn> columns(all);
    // The fixed part: 30+1+10+1 for name and ЕГН, 10+1 for the income, 6+1+6+1+6+1+9 for the four
    // cells and 9+1+9 for the tax, together 102.
    int lineWidth = 102;
    for (int i = 0; i < all.size(); ++i) {
        // The test is on the sum, so values of 5 and -5 also hide their column.
        if (totals.at(i).isZero())
            continue;
        // "Болн." has 5 characters and gets the minimum of 8; "Болн.дни" has 8 and gets 10. The
        // width is set in the copy, whose indexes still match SobstColumns().
        columns[i].Width = std::max(int(columns.at(i).Caption.size()) + 2, 8);
        shown << i;
        lineWidth += columns.at(i).Width + 1;
    }

    QStringList lines;
    lines << QString();
    lines << CenterText(QStringLiteral("С А М О О С И Г У Р Я В А Щ И   С Е"), lineWidth);
    lines << RepeatChar(QLatin1Char('-'), lineWidth);
    QString header = PadRight(QStringLiteral("Име"), 30) + QLatin1Char(' ') + CenterText(QStringLiteral("ЕГН"), 10)
                     + QStringLiteral(" Осиг.доход ");
    for (int c = 0; c < cells.size(); ++c) {
        header += CenterText(cells.at(c).Caption, cells.at(c).Width);
        if (c + 1 < cells.size())
            header += QLatin1Char(' ');
    }
    for (const int i : shown)
        header += CenterText(columns.at(i).Caption, columns.at(i).Width) + QLatin1Char(' ');
    header += CenterText(QStringLiteral("Обл.доход"), 9) + QLatin1Char(' ') + CenterText(QStringLiteral("ДОД"), 9);
    lines << header;
    lines << RepeatChar(QLatin1Char('-'), lineWidth);

    // Second pass: a line per owner, the amounts added up as they are shown.
    Currency osnZap, oblZaDod, dod;
    QList<Currency> cellTotals(cells.size());
    QList<ColumnTotal> shownTotals(all.size());
    for (const TSobstVedomRow &row : Rows) {
        QString line = PadRight(row.Iniciali + QLatin1Char(' ') + row.Familia, 30) + QLatin1Char(' ')
                       + PadRight(row.EGN, 10) + QLatin1Char(' ') + amount(row.OsnZap, 10) + QLatin1Char(' ');
        osnZap = osnZap + row.OsnZap.roundToCents();
        for (int c = 0; c < cells.size(); ++c) {
            const Currency value = row.Cells.value(c);
            line += amount(value, cells.at(c).Width);
            // The blank stands only between cells; the last cell is followed directly by the next
            // column, as in the header.
            if (c + 1 < cells.size())
                line += QLatin1Char(' ');
            cellTotals[c] = cellTotals.at(c) + value.roundToCents();
        }
        for (const int i : shown) {
            line += FormatVedomValue(columns.at(i), row.Values.value(i)) + QLatin1Char(' ');
            add(shownTotals[i], all.at(i), row.Values.value(i));
        }
        if (row.Nov) {
            line += amount(row.OblZaDOD, 9) + QLatin1Char(' ') + amount(row.DOD, 9);
            oblZaDod = oblZaDod + row.OblZaDOD.roundToCents();
            dod = dod + row.DOD.roundToCents();
        } else {
            line += amount(Currency(), 9) + QLatin1Char(' ') + amount(Currency(), 9);
        }
        lines << line;
    }

    lines << RepeatChar(QLatin1Char('='), lineWidth);
    // 42 blanks cover the name, the ЕГН and the blank after each, 30+1+10+1.
    QString total = Spaces(42) + amount(osnZap, 10) + QLatin1Char(' ');
    for (int c = 0; c < cells.size(); ++c) {
        total += amount(cellTotals.at(c), cells.at(c).Width);
        if (c + 1 < cells.size())
            total += QLatin1Char(' ');
    }
    for (const int i : shown)
        total += FormatVedomValue(columns.at(i), totalValue(shownTotals.at(i), columns.at(i))) + QLatin1Char(' ');
    total += amount(oblZaDod, 9) + QLatin1Char(' ') + amount(dod, 9);
    lines << total;
    lines << RepeatChar(QLatin1Char('='), lineWidth);
    return lines;
}
