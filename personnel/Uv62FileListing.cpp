/*
 * Selects the notifications to offer for a month and words each one as a single line of text. The
 * window worked out from the month feeds the bound values, whose order must match the placeholders
 * of the condition. The line is built from one loaded record alone and needs no database.
 */
#include "Uv62FileListing.h"

TUv62Window Uv62ListingWindow(const QDate &Month)
{
    TUv62Window window;
    // For any day of March 2023 the start is 22.02.2023; a month later is 22.03.2023 and 12 more
    // days give an end of 03.04.2023.
    window.Start = QDate(Month.year(), Month.month(), 1).addDays(-7);
    window.End = window.Start.addMonths(1).addDays(12);
    return window;
}

QString Uv62ListingCondition()
{
    // The alternatives are joined by a bare "or", so a caller that adds another condition with
    // "and" must put this whole text in parentheses.
    return QStringLiteral("(date(DogDate) between ? and ?) or (date(DateEnd) between ? and ?) or Izprateno = 0 "
                          "or Izprateno is null");
}

QVariantList Uv62ListingParams(const TUv62Window &Window)
{
    const QString start = Window.Start.toString(Qt::ISODate);
    const QString end = Window.End.toString(Qt::ISODate);
    return {start, end, start, end};
}

QString Uv62ListingLine(const TUv62Info &Info)
{
    QString line;
    switch (Info.TipDoc) {
    case 1:
        line = QStringLiteral("сключен договор");
        break;
    case 2:
        line = QStringLiteral("допълн. споразумение");
        break;
    case 3:
        line = QStringLiteral("прекратяване");
        break;
    default:
        break;
    }
    if (!Info.DogNomer.isEmpty())
        line += QLatin1Char(' ') + Info.DogNomer;
    const QString format = QStringLiteral("dd.MM.yyyy");
    // A valid DateEnd wins over DogDate whatever the kind is, so a line carries one date at most;
    // with neither valid it goes straight on to the person.
    if (Info.DateEnd.isValid())
        line += QStringLiteral(" на ") + Info.DateEnd.toString(format) + QStringLiteral(" договор ");
    else if (Info.DogDate.isValid())
        line += QStringLiteral(" от ") + Info.DogDate.toString(format);
    line += QStringLiteral(" с ") + Info.EGN + QStringLiteral(" / ") + Info.FirstName + QLatin1Char(' ')
            + Info.SurName + QLatin1Char(' ') + Info.Family;
    return line;
}
