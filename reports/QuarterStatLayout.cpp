/*
 * Lays out quarterly figures that were read beforehand as text lines with aligned columns. A
 * centred title and a ruled head come first, then three groups of rows. For a row, figureLine
 * applies one small function to the three months and then to the total, so its four numbers come
 * from the same field. A quarter without rows is laid out too, with zeros.
 */
#include "QuarterStatLayout.h"

#include <functional>

#include "QdText.h"
#include "QuarterStatReader.h"
#include "ReportFormat.h"
#include "SmallLists.h"

namespace {

constexpr int s_labelWidth = 40;
constexpr int s_columnWidth = 13;
// Three months plus the quarter, matching the cells figureLine appends; with 13 characters each
// and the label's 40 a row is 92 wide.
constexpr int s_columns = 4;

using TCell = std::function<QString(const TQuarterStatFigures &)>;

QString figureLine(const TQuarterStat &stat, const QString &label, const TCell &cell)
{
    QString line = PadRight(QStringLiteral("  ") + label, s_labelWidth);
    for (const TQuarterStatFigures &month : stat.Months)
        line += cell(month);
    return line + cell(stat.Total);
}

QString count(std::int64_t value) { return FormatInteger(value, s_columnWidth); }
QString amount(Currency value) { return FormatFixed(value, s_columnWidth); }

} // namespace

int QuarterStatWidth() { return s_labelWidth + s_columns * s_columnWidth; }

QString QuarterStatTitle(int Godina, int Trimes)
{
    // Trimes indexes this array directly, so it must be 1 to 4.
    static const char *const roman[] = {"I", "II", "III", "IV"};
    return QStringLiteral("Статистика за %1 тримесечие на %2 г.")
        .arg(QString::fromLatin1(roman[Trimes - 1]))
        .arg(Godina);
}

QStringList LayoutQuarterStat(const TQuarterStat &Stat)
{
    const int width = QuarterStatWidth();
    QStringList lines;
    const QString title = QuarterStatTitle(Stat.Godina, Stat.Trimes);
    // Half of the page width plus the title's length is where a centred title ends: with 37
    // characters, (92 + 37) / 2 = 64, so 27 blanks precede it.
    lines << PadLeft(title, int(width + title.size()) / 2) << QString();
    QString head = PadRight(QStringLiteral("Показател"), s_labelWidth);
    // The names are looked up by month number: quarter 2 gives 4, 5 and 6.
    for (int i = 0; i < 3; ++i)
        head += PadLeft(MonthNames().at((Stat.Trimes - 1) * 3 + i + 1), s_columnWidth);
    head += PadLeft(QStringLiteral("Тримесечие"), s_columnWidth);
    lines << RepeatChar(QLatin1Char('-'), width) << head << RepeatChar(QLatin1Char('-'), width);

    lines << QStringLiteral("Трудови договори");
    // The average is held in hundredths and fromUnits takes ten-thousandths, hence the factor of
    // 100 in the second row: 1250 becomes 125000 units, or 12.5.
    lines << figureLine(Stat, QStringLiteral("Наети в последния ден"), [](const auto &f) { return count(f.Persons); })
          << figureLine(Stat, QStringLiteral("Средносписъчен брой"),
                        [](const auto &f) { return amount(Currency::fromUnits(f.AverageHundredths * 100)); })
          << figureLine(Stat, QStringLiteral("Отработени дни"), [](const auto &f) { return count(f.OtrDni); })
          << figureLine(Stat, QStringLiteral("Отработени часове"), [](const auto &f) { return count(f.OtrChasa); })
          << figureLine(Stat, QStringLiteral("Брутни заплати"), [](const auto &f) { return amount(f.Vsitschko); })
          << figureLine(Stat, QStringLiteral("Осигуровки за сметка на работодателя"),
                        [](const auto &f) { return amount(f.EmployerShare); });
    lines << QStringLiteral("Собственици");
    lines << figureLine(Stat, QStringLiteral("Брой"), [](const auto &f) { return count(f.Owners); })
          << figureLine(Stat, QStringLiteral("Брутни суми"), [](const auto &f) { return amount(f.OwnersVsitschko); });
    lines << QStringLiteral("Граждански договори");
    lines << figureLine(Stat, QStringLiteral("Брой изпълнители"), [](const auto &f) { return count(f.Performers); })
          << figureLine(Stat, QStringLiteral("Възнаграждения"), [](const auto &f) { return amount(f.SumaMesec); });
    lines << RepeatChar(QLatin1Char('-'), width);
    return lines;
}
