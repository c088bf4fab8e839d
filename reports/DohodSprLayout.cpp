/*
 * Builds the certificate as plain text lines whose columns line up in a fixed-width font. The
 * heading comes first, then one pass over the rows writes the month lines, fills the months
 * between them with zeros and adds up the columns. The rows must come in ascending month order and
 * lie within the period, as ReadDohodSpr delivers them, because the filling only moves forward.
 */
#include "DohodSprLayout.h"

#include <array>

#include "QdText.h"
#include "ReportFormat.h"

namespace {

constexpr int Width = 80;
using TAmounts = std::array<Currency, 5>;

QString monthLine(const QDate &Month, const TAmounts &Amounts)
{
    // Month, space and year take 12 characters, and each of the five amounts adds a space and a
    // 12-character field, 77 in all, which fits the width of 80.
    QString line = PadLeft(QString::number(Month.month()), 5) + QLatin1Char(' ')
                   + PadLeft(QString::number(Month.year()), 6);
    for (const Currency amount : Amounts)
        line += QLatin1Char(' ') + FormatPicture(amount, 12);
    return line;
}

// The income, the taxable income, the benefits, the child benefit and the total. A
// row flagged Boln2006 shows the benefits of the fund and of the employer and a total
// without the sickness benefits and the child benefit; any other row shows none.
TAmounts rowAmounts(const TDohodSprRow &Row, bool Variant)
{
    const Currency income = Variant ? Row.OblDohod : Row.Vsitschko;
    if (!Row.Boln2006)
        return {income, Row.OblZaDOD, Currency(), Currency(), income};
    // With an income of 1000, Boln 100, BolnRL 50, MalkoDete 200 and no Mai4 amounts, the benefits
    // show 150 and the total 1000 - 100 - 50 - 200 = 650. The Mai4 amounts count in the benefits
    // column but are not taken off the total.
    return {income, Row.OblZaDOD, Row.Boln + Row.BolnRL + Row.Mai4Boln + Row.Mai4BolnRL, Row.MalkoDete,
            income - Row.Boln - Row.BolnRL - Row.MalkoDete};
}

} // namespace

QStringList LayoutDohodSpr(const QList<TDohodSprRow> &Rows, const TDohodSprHeading &Heading)
{
    // Both ends are moved to the first of their month, so that months compare as plain dates and
    // the period's last day can be found by adding a month and stepping back a day.
    const QDate from(Heading.FromMonth.year(), Heading.FromMonth.month(), 1);
    const QDate to(Heading.ToMonth.year(), Heading.ToMonth.month(), 1);
    const QString line = RepeatChar(QLatin1Char('-'), Width);
    QStringList lines;
    // The name and EGN are taken from the first row; without rows both stay blank and the
    // certificate is still produced.
    lines << QStringLiteral("НАИМЕНОВАНИЕ НА ПРЕДПРИЯТИЕТО: ") + Heading.FirmName.trimmed() + QStringLiteral(" - ")
                 + Heading.FirmTown.trimmed()
          << QStringLiteral("ТОЧЕН АДРЕС: ") + Heading.Adres
          << QStringLiteral("БУЛСТАТ: ") + Heading.Bulstat + QStringLiteral("  НОМЕР ОТ НДР: ") + Heading.NDR
          << QString() << CenterText(QStringLiteral("У Д О С Т О В Е Р Е Н И Е"), Width) << QString()
          << CenterText(QStringLiteral("Изходящ номер:..........."), Width) << QString()
          << QStringLiteral("Настоящето се издава на ") + (Rows.isEmpty() ? QString() : Rows.first().Ime)
                 + QStringLiteral(", ЕГН: ") + (Rows.isEmpty() ? QString() : Rows.first().EGN)
          << QStringLiteral("в уверение на това, че осигурителният доход на лицето за периода")
          << from.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-')
                 + to.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy"))
                 + QStringLiteral(" e както следва:")
          << line
          << (Heading.Variant
                  ? QStringLiteral("Месец Година   Осиг.доход  Облаг.доход     Болнични   Майчинство       Всичко")
                  : QStringLiteral("Месец Година   Брут.доход  Облаг.доход     Болнични   Майчинство       Всичко"))
          << line;

    TAmounts sums{};
    // The next month that still needs a line. For January to April with two rows in February,
    // January is filled with zeros, both February rows get their own line, and the loop after this
    // one fills March and April.
    QDate expected = from;
    for (const TDohodSprRow &row : Rows) {
        const QDate month(row.Month.year(), row.Month.month(), 1);
        for (; month > expected; expected = expected.addMonths(1))
            lines << monthLine(expected, {});
        const TAmounts amounts = rowAmounts(row, Heading.Variant);
        lines << monthLine(month, amounts);
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] += amounts[i];
        expected = month.addMonths(1);
    }
    for (; expected <= to; expected = expected.addMonths(1))
        lines << monthLine(expected, {});

    // The label's 13 characters cover month, year and the space before the first amount, which is
    // why the first sum gets no space of its own.
    QString total = PadRight(QStringLiteral("ОБЩО:"), 13);
    for (std::size_t i = 0; i < sums.size(); ++i)
        total += (i == 0 ? QString() : QStringLiteral(" ")) + FormatPicture(sums[i], 12);
    lines << line << total << line << QString();
    if (!Heading.Variant)
        lines << QStringLiteral("Същото да послужи прeд ") + Heading.Addressee + QLatin1Char('.');
    lines << QString() << QString() << PadLeft(QStringLiteral("Управител:....................."), Width);
    return lines;
}
