/*
 * Lays out a person's service as a printable sheet with a row per month and shows it in the
 * preview. PrintUP3 builds the sheet with UP3Sheet and passes it on for display. The monthly
 * figures and the totals come ready from the service record, and only the day counts need
 * formatting of their own.
 */
#include "UP3Sheet.h"

#include "SmallLists.h"
#include "UP3Service.h"

namespace {

// Days with one decimal where they have one ("21", "10.5").
QString days(double value)
{
    // Rounding comes first, so 20.96 becomes "21.0" and then "21", and 0 gives "0".
    // QString::number writes a point in every locale, which the ".0" test relies on.
    const QString text = QString::number(value, 'f', 1);
    return text.endsWith(QStringLiteral(".0")) ? text.chopped(2) : text;
}

} // namespace

TCertificateSheet UP3Sheet(const TUP3Service &Service, const QStringList &Employer, const QString &PersonName)
{
    const QString date = QStringLiteral("dd.MM.yyyy");
    TCertificateSheet sheet;
    sheet.Title = QStringLiteral("УДОСТОВЕРЕНИЕ");
    sheet.Subtitle = QStringLiteral("за осигурителен/трудов стаж (образец УП-3)");
    sheet.Employer = Employer;
    sheet.Person = {PersonName,
                    QStringLiteral("ЕГН: ") + Service.EGN,
                    QStringLiteral("Длъжност: ") + Service.dlujnost,
                    QStringLiteral("Работно време: %1 часа дневно").arg(Service.Chasa),
                    QStringLiteral("За периода от %1 до %2")
                        .arg(Service.BegPeriod.toString(date), Service.EndPeriod.toString(date)),
                    QStringLiteral("Осигурителен стаж: %1 г. %2 м. %3 д.").arg(Service.gg).arg(Service.mm).arg(Service.dd)};
    sheet.Columns = {QStringLiteral("Година"), QStringLiteral("Месец"), QStringLiteral("Отработени дни"),
                     QStringLiteral("Дни осигурителен стаж")};
    // Widths, headings, rows and totals each have four entries that match by position.
    sheet.Widths = {15, 25, 30, 30};
    sheet.LeftColumns = 2;
    for (const TUP3Month &month : Service.Months)
        sheet.Rows << QStringList{QString::number(month.Month.year()), MonthNames().at(month.Month.month()),
                                  QString::number(month.OtrDni), days(month.BrDniStaz)};
    // Taken from the record and not added up from the rows; the empty cell stands under the month
    // column.
    sheet.Totals = {QStringLiteral("Общо"), QString(), QString::number(Service.OtrDni), days(Service.BrDniStaz)};
    return sheet;
}

void PrintUP3(TMvkPrintPrw &Preview, const TUP3Service &Service, const QStringList &Employer,
              const QString &PersonName)
{
    ShowCertificateSheet(Preview, QStringLiteral("УП-3"), UP3Sheet(Service, Employer, PersonName));
}
