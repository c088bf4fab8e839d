#pragma once

#include <QDate>
#include <QLatin1Char>
#include <QString>

// A valid personal number (with its check digit) of someone born on the date, with
// the serial digits, for the benchmarks' generated persons.
inline QString BenchEgn(const QDate &birth, int serial)
{
    const QString head = QStringLiteral("%1%2%3%4")
                             .arg(birth.year() % 100, 2, 10, QLatin1Char('0'))
                             .arg(birth.month(), 2, 10, QLatin1Char('0'))
                             .arg(birth.day(), 2, 10, QLatin1Char('0'))
                             .arg(serial % 1000, 3, 10, QLatin1Char('0'));
    static const int weights[] = {2, 4, 8, 5, 10, 9, 7, 3, 6};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += head.at(i).digitValue() * weights[i];
    const int check = sum % 11 == 10 ? 0 : sum % 11;
    return head + QString::number(check);
}
