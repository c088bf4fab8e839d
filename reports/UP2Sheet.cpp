/*
 * Turns a finished UP-2 certificate into a printable sheet and shows it in the preview.
 * CertificateEmployer prepares the employer's lines, which the caller passes on to PrintUP2; that
 * builds the sheet with UP2Sheet and hands it over for display. Nothing is calculated here: the
 * income and service figures are taken from the certificate as they are.
 */
#include "UP2Sheet.h"

#include "IDolmOperator.h"
#include "SmallLists.h"
#include "TFirmaInfo.h"
#include "TUP2Certificate.h"

// The name is the first line even when it is empty; the EIK and address lines appear only when
// there is something to show in them.
QStringList CertificateEmployer(const TFirmCaptions &Firm, const TFirmaInfo &Info)
{
    QStringList lines{Firm.Name};
    if (!Info.Bulstat.trimmed().isEmpty())
        lines << QStringLiteral("ЕИК/БУЛСТАТ: ") + Info.Bulstat.trimmed();
    const QString address = QStringList{Firm.Town.trimmed(), Info.Adres.trimmed()}.join(QStringLiteral(", "));
    if (!Info.Adres.trimmed().isEmpty() || !Firm.Town.trimmed().isEmpty())
        lines << QStringLiteral("Адрес: ") + address;
    return lines;
}

TCertificateSheet UP2Sheet(const TUP2Certificate &Certificate, const QStringList &Employer, const QString &PersonName)
{
    const QString date = QStringLiteral("dd.MM.yyyy");
    TCertificateSheet sheet;
    sheet.Title = QStringLiteral("УДОСТОВЕРЕНИЕ");
    sheet.Subtitle = QStringLiteral("за осигурителен доход (образец УП-2)");
    sheet.Employer = Employer;
    sheet.Person = {PersonName, QStringLiteral("ЕГН: ") + Certificate.EGN,
                    QStringLiteral("Длъжност: ") + Certificate.dlujnost,
                    QStringLiteral("Работно време: %1 часа дневно").arg(Certificate.Chasa),
                    QStringLiteral("За периода от %1 до %2")
                        .arg(Certificate.BegPeriod.toString(date), Certificate.EndPeriod.toString(date))};
    sheet.Columns = {QStringLiteral("Година"), QStringLiteral("Месец"), QStringLiteral("Осигурителен доход"),
                     QStringLiteral("Години"), QStringLiteral("Месеци"), QStringLiteral("Дни")};
    // One width for each of the six columns, in the same order; each row and the totals also have
    // six cells.
    sheet.Widths = {12, 18, 30, 13, 13, 13};
    sheet.LeftColumns = 2;
    // MonthNames is indexed by the month number itself, 1 to 12, with no shift, so the row's start
    // date has to be valid.
    for (const TUP2Row &row : Certificate.Rows)
        sheet.Rows << QStringList{QString::number(row.BegPeriod.year()), MonthNames().at(row.BegPeriod.month()),
                                  row.dohod.toString(2),                QString::number(row.gg),
                                  QString::number(row.mm),              QString::number(row.dd)};
    // The totals are the certificate's own figures, not a sum of the rows above; the empty second
    // cell keeps them under their columns.
    sheet.Totals = {QStringLiteral("Общо"),          QString(),
                    Certificate.dohod.toString(2),   QString::number(Certificate.gg),
                    QString::number(Certificate.mm), QString::number(Certificate.dd)};
    // Blank notes leave the sheet's Notes untouched; otherwise each line becomes an entry, with
    // empty lines between them kept.
    if (!Certificate.notes.trimmed().isEmpty())
        sheet.Notes = Certificate.notes.split(QLatin1Char('\n'));
    return sheet;
}

void PrintUP2(TMvkPrintPrw &Preview, const TUP2Certificate &Certificate, const QStringList &Employer,
              const QString &PersonName)
{
    ShowCertificateSheet(Preview, QStringLiteral("УП-2"), UP2Sheet(Certificate, Employer, PersonName));
}
