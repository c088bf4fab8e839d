/*
 * Words the locked-month warning from the date's month and year, ignoring the day, and shows it.
 */
#include "MonthLockedWarning.h"

#include <QDate>

#include "QdMessages.h"

void ShowMonthLockedWarning(const QDate &Month)
{
    ShowWarning(QStringLiteral("Месец ") + QString::number(Month.month()) + QLatin1Char('/')
                + QString::number(Month.year()) + QStringLiteral(" е заключен и промените са забранени!"));
}
