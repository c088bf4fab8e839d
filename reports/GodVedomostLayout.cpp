/*
 * Lays out the annual payroll sheet as text: it picks the columns worth showing, adds the rows up
 * by month and year, and then builds the header and footer around them. The list of shown places
 * drives the totals, the legend and the number line alike, which keeps them in the same order. The
 * rows must arrive sorted by month, as ReadGodVedomost delivers them.
 */
#include "GodVedomostLayout.h"

#include "QdText.h"
#include "ReportFormat.h"
#include "VedomColumns.h"

namespace {

// The places (in the row values) of the columns that hold a value other than 0.
QList<int> shownColumns(const TGodVedomostData &Data)
{
    QList<int> shown;
    for (int place = 0; place < Data.Columns.size(); ++place) {
        for (const TGodVedomRow &row : Data.Rows) {
            // Tests single rows, not the sum: a column with 5 and -5 is shown although its total
            // is 0.
            if (!row.Values[place].isZero()) {
                shown << place;
                break;
            }
        }
    }
    return shown;
}

QString totalsLine(const QString &Lead, const QList<Currency> &Totals)
{
    QString line = Lead;
    for (const Currency total : Totals)
        line += ReportFormat("%9.2f ", {total});
    return line;
}

} // namespace

TGodVedomostLayout LayoutGodVedomost(const TGodVedomostData &Data, int Godina, const QString &FirmName,
                                     const QString &FirmTown, const QString &ReportFooter)
{
    TGodVedomostLayout layout;
    const QList<int> shown = shownColumns(Data);
    // Three characters lead and each column takes ten, so 5 columns give 53. The total lines are
    // one longer, by their closing blank.
    layout.LineWidth = 3 + 10 * int(shown.size());

    // The month lines: the rows of a month added up, as stored.
    QList<Currency> monthTotals(shown.size());
    QList<Currency> yearTotals(shown.size());
    for (int i = 0; i < Data.Rows.size(); ++i) {
        const TGodVedomRow &row = Data.Rows[i];
        for (int s = 0; s < shown.size(); ++s) {
            monthTotals[s] += row.Values[shown[s]];
            yearTotals[s] += row.Values[shown[s]];
        }
        // A month ends at the last row or before a row of another month; the size test comes first
        // so that i + 1 is not read past the end.
        if (i + 1 == Data.Rows.size() || Data.Rows[i + 1].Mesec != row.Mesec) {
            layout.Body << totalsLine(ReportFormat("%3d ", {row.Mesec}), monthTotals);
            monthTotals.fill(Currency());
        }
    }
    const QString doubleLine = RepeatChar(QLatin1Char('='), layout.LineWidth);
    // The year adds stored values, not printed ones: two months of 0.0040 print as 0.00 each, and
    // the year as 0.01.
    layout.Body << doubleLine << totalsLine(QStringLiteral("*** "), yearTotals) << doubleLine;

    const QList<TVedomColumn> &columns = VedomColumns();
    QString legend = QStringLiteral("1-Месец №,");
    QString numberLine = QStringLiteral(" 1 ");
    for (const int place : shown) {
        // A place leads through Data.Columns to the index in VedomColumns, and the printed number
        // is that index plus 1.
        const int number = Data.Columns[place] + 1;
        legend += QString::number(number) + QLatin1Char('-') + columns[Data.Columns[place]].Caption
                  + (number == 64 ? QLatin1Char(' ') : QLatin1Char(','));
        numberLine += QLatin1Char(' ') + CenterText(QString::number(number), 9);
    }
    const QString line = RepeatChar(QLatin1Char('-'), layout.LineWidth);
    layout.Header << QString() << FirmName << FirmTown
                  << CenterText(QStringLiteral(" Г О Д И Ш Н А   В Е Д О М О С Т - година ") + QString::number(Godina),
                                layout.LineWidth);
    if (!Data.Ime.isEmpty())
        layout.Header << CenterText(QStringLiteral("ЗА ") + Data.Ime, layout.LineWidth);
    layout.Header << CenterText(QStringLiteral("** стр. %pn **"), layout.LineWidth) << QString();
    WrapTextToList(legend, layout.LineWidth, layout.Header);
    layout.Header << line << numberLine << line;
    layout.Footer << line << ReportFooter;
    return layout;
}
