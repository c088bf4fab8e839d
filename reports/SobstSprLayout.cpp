/*
 * Turns the data of ReadSobstSpr into the text lines of the report of sums by payment type, with
 * the page header and footer as separate lists. SobstSprBody walks the sections in their order,
 * prints each line while adding it to the section's sums, then adds those to the report's sums.
 * The benefit lines follow in a block with totals of their own, which never enter the report's
 * sums. The functions keep no state between calls.
 */
#include "SobstSprLayout.h"

#include "QdText.h"
#include "ReportFormat.h"

namespace {

// The obligation pattern fills it exactly: 4+1+40+1+6+1+8+1+16+1+8+1+16+1+16 = 121, where each 8
// is a "%6.3f" in its brackets. The heading's fields give the same sum, 5+41+7+9+17+8+17+17, so a
// change to one width has to be carried into the others.
constexpr int Width = 121;

QString line(QChar Ch)
{
    return RepeatChar(Ch, Width);
}

struct TSums
{
    Currency Sobst, Sluz, Suma;
};

// The insurable income of one birth-date group: one line when the three bases are
// equal, else the pension base and each base that differs from it.
void addBases(QStringList &Lines, const QString &Group, double Soc, double Zov, double Dzpo)
{
    // The comparison is made on Currency values, not on the stored reals. Bases of 1000, 1000 and
    // 900 (СО, ЗОВ, ДЗПО) give a СО line with 1000.00 and a ДЗПО line with 900.00; the ЗОВ base
    // equals the СО one and gets no line.
    const Currency soc = Currency::fromStorage(Soc);
    const Currency zov = Currency::fromStorage(Zov);
    const Currency dzpo = Currency::fromStorage(Dzpo);
    if (soc == zov && soc == dzpo) {
        // QString::arg replaces the lowest-numbered marker, here %1, so the "%9" of "%9.2f"
        // survives for ReportFormat. A second arg call would consume it.
        Lines << ReportFormat(QStringLiteral("Осиг.доход %1:  %9.2f").arg(Group), {soc});
        return;
    }
    Lines << ReportFormat(QStringLiteral("Осиг.доход (СО) %1: %9.2f").arg(Group), {soc});
    if (zov != soc)
        Lines << ReportFormat(QStringLiteral("Осиг.доход (ЗОВ) %1: %9.2f").arg(Group), {zov});
    if (dzpo != soc)
        Lines << ReportFormat(QStringLiteral("Осиг.доход (ДЗПО) %1: %9.2f").arg(Group), {dzpo});
}

} // namespace

QStringList SobstSprBody(const TSobstSprData &Data, bool Split)
{
    QStringList lines;
    TSums report;
    for (int s = 0; s < Data.Sections.size(); ++s) {
        const TSobstSprSection &section = Data.Sections[s];
        if (Split)
            lines << QLatin1Char('*') + section.Title << line(QLatin1Char('-'));
        TSums sums;
        for (const TSobstSprLine &l : section.Lines) {
            lines << ReportFormat("%4d %-40s %6s (%6.3f) %16.2f (%6.3f) %16.2f %16.2f",
                                  {l.Nomer, l.Text, l.PayCode, l.PerSobst, l.SumaSobst, l.PerSluz, l.SumaSluz,
                                   l.Suma});
            // The amounts are added as read; rounding to two decimals happens only when a line is
            // formatted.
            sums.Sobst += l.SumaSobst;
            sums.Sluz += l.SumaSluz;
            sums.Suma += l.Suma;
        }
        report.Sobst += sums.Sobst;
        report.Sluz += sums.Sluz;
        report.Suma += sums.Suma;
        lines << line(QLatin1Char('-'))
              << ReportFormat("%-61s %16.2f          %16.2f %16.2f",
                              {QStringLiteral("ОБЩО") + section.Title + QLatin1Char(':'), sums.Sobst, sums.Sluz,
                               sums.Suma})
              << line(QLatin1Char('='));
        // Index 1 is the employees' pass, as ReadSobstSpr puts the owners first. By now the
        // report's sums hold both sections, and this line comes before the employees' insurable
        // income. The 5+56 characters equal the 61 of the section total, which keeps the amounts
        // in their columns.
        if (Split && s == 1)
            lines << ReportFormat("%5s%56s %16.2f          %16.2f %16.2f",
                                  {QStringLiteral("ОБЩО:"), Spaces(56), report.Sobst, report.Sluz, report.Suma})
                  << line(QLatin1Char('-'));
        const TSobstTotals &t = section.Totals;
        if (Currency::fromStorage(t.gross) > Currency()) {
            lines << ReportFormat("Общо брутно възнаграждение:   %9.2f", {t.gross});
            addBases(lines, QStringLiteral("преди 1.1.1960г."), t.socBefore, t.zovBefore, t.dzpoBefore);
            addBases(lines, QStringLiteral("след 31.12.1959г."), t.socAfter, t.zovAfter, t.dzpoAfter);
        }
    }

    if (!Data.Benefits.isEmpty()) {
        lines << QString() << QString()
              << CenterText(QStringLiteral("<<<  С У М И   О Т   О Б Е З Щ Е Т Е Н И Я  >>>"), Width)
              << line(QLatin1Char('-'))
              << CenterText(QStringLiteral("№"), 5) + CenterText(QStringLiteral("Наименование"), 42) + Spaces(8)
                     + Spaces(33) + CenterText(QStringLiteral("Сума (СО)"), 17)
                     + CenterText(QStringLiteral("Сума (р-л)"), 17)
              << line(QLatin1Char('-'));
        Currency sobst, sluz;
        for (const TSobstSprLine &l : Data.Benefits) {
            // The text part takes 4+1+40+1+7+1 = 54 characters and the 33 blanks bring it to 87,
            // the same as the 5+82 of the total line below, so the amounts stand above their
            // totals.
            lines << ReportFormat("%4d %-40s %7s ", {l.Nomer, l.Text, QString()}) + Spaces(33)
                         + ReportFormat("%16.2f %16.2f", {l.SumaSobst, l.SumaSluz});
            sobst += l.SumaSobst;
            sluz += l.SumaSluz;
        }
        lines << line(QLatin1Char('-'))
              << ReportFormat("%5s%82s%16.2f %16.2f", {QStringLiteral("ОБЩО:"), QStringLiteral(" "), sobst, sluz})
              << line(QLatin1Char('-'));
    }
    return lines;
}

QStringList SobstSprHeader(const QString &FirmName, const QString &FirmTown, int Godina, int Mesec, int Otdel,
                           const QString &OtdelName)
{
    QStringList lines;
    // "%pn" is left in the line as it is, and PadLeft counts its three characters when it aligns
    // the text to the right.
    lines << PadLeft(QStringLiteral("стр. %pn"), Width) << FirmName << FirmTown
          << CenterText(QStringLiteral("<<<  С У М И   П О   В И Д О В Е   П Л А Щ А Н Е  >>>"), Width)
          << CenterText(QStringLiteral("Месец: %1, Година: %2").arg(Mesec).arg(Godina), Width);
    if (Otdel > 0)
        lines << CenterText(QStringLiteral("За отдел: ") + OtdelName, Width);
    lines << line(QLatin1Char('-'))
          << CenterText(QStringLiteral("№"), 5) + CenterText(QStringLiteral("Наименование"), 41)
                 + CenterText(QStringLiteral("Вид пл."), 7) + CenterText(QStringLiteral("(%)"), 9)
                 + CenterText(QStringLiteral("Сума-работод."), 17) + CenterText(QStringLiteral("(%)"), 8)
                 + CenterText(QStringLiteral("Сума-служ."), 17) + CenterText(QStringLiteral("Обща сума"), 17)
          << line(QLatin1Char('-'));
    return lines;
}

QStringList SobstSprFooter(const QString &ReportFooter)
{
    return {line(QLatin1Char('-')), ReportFooter};
}
