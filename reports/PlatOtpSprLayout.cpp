#include "PlatOtpSprLayout.h"

#include "QdText.h"
#include "ReportFormat.h"

namespace {

constexpr int LeaveWidth = 106;
constexpr int UdrujWidth = 43;

} // namespace

QString PlatOtpSprTitle(bool Neplateni)
{
    return Neplateni ? QStringLiteral("ИЗПОЛЗВАНИ НЕПЛАТЕНИ ОТПУСКИ") : QStringLiteral("ИЗПОЛЗВАНИ ПЛАТЕНИ ОТПУСКИ");
}

QStringList PlatOtpSprBody(const QList<TPlatOtpPerson> &Persons)
{
    QStringList lines;
    std::array<int, 13> totals{};
    for (const TPlatOtpPerson &person : Persons) {
        QString line = ReportFormat("%10s %-30s ", {person.EGN, person.Ime});
        int year = 0;
        for (std::size_t m = 0; m < 12; ++m) {
            line += ReportFormat("%4d ", {person.Days[m]});
            totals[m] += person.Days[m];
            year += person.Days[m];
        }
        lines << line + ReportFormat("%4d", {year});
        totals[12] += year;
    }
    const QString line = RepeatChar(QLatin1Char('-'), LeaveWidth);
    QStringList values;
    for (const int total : totals)
        values << ReportFormat("%4d", {total});
    lines << line << PadRight(QStringLiteral("-- ОБЩО:"), 42) + values.join(QLatin1Char(' ')) << line << QString();
    return lines;
}

QStringList PlatOtpSprHeader(const QString &FirmName, const QString &FirmTown, int Godina, bool Neplateni)
{
    const QString line = RepeatChar(QLatin1Char('-'), LeaveWidth);
    return {FirmName.trimmed(),
            FirmTown.trimmed(),
            CenterText(PlatOtpSprTitle(Neplateni), LeaveWidth),
            CenterText(QStringLiteral("за година ") + QString::number(Godina), LeaveWidth),
            line,
            QStringLiteral("ЕГН        ") + PadRight(QStringLiteral("ИМЕ"), 30)
                + QStringLiteral("    1    2    3    4    5    6    7    8    9   10   11   12 ОБЩО"),
            line};
}

QStringList UdrujSprBody(const QList<TUdrujSum> &Sums)
{
    QStringList lines;
    Currency total;
    for (const TUdrujSum &sum : Sums) {
        lines << PadRight(sum.TextSuma, 30) + QLatin1Char(' ') + FormatPicture(sum.Suma, 12);
        total += sum.Suma;
    }
    const QString line = RepeatChar(QLatin1Char('-'), UdrujWidth);
    lines << line << PadRight(QStringLiteral("-- СБОР:"), 30) + QLatin1Char(' ') + FormatPicture(total, 12) << line
          << Spaces(5);
    return lines;
}

QStringList UdrujSprHeader(const QString &FirmName, const QString &FirmTown, int Godina, int Mesec)
{
    const QString line = RepeatChar(QLatin1Char('-'), UdrujWidth);
    return {FirmName.trimmed(),
            FirmTown.trimmed(),
            QString(),
            CenterText(QStringLiteral("УДРЪЖКИ ПО ВИДОВЕ"), UdrujWidth),
            CenterText(QStringLiteral("За месец: %1, година: %2").arg(Mesec).arg(Godina), UdrujWidth),
            line,
            PadRight(QStringLiteral("Вид удръжка"), 30) + QLatin1Char(' ') + PadLeft(QStringLiteral("Сума"), 12),
            line};
}
