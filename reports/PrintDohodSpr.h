#pragma once

#include <QDate>
#include <QString>

struct TVedomostServices;

// Prints the person's certificate of insurance income for the months from FromMonth
// to ToMonth (their first days) in the preview, titled "Удостоверение", without page
// header or footer. Variant true: the insurable income; false: the gross
// remuneration, with the line naming the addressee.
void PrintDohodSpr(const TVedomostServices &Services, const QString &EGN, bool Variant, const QString &Addressee,
                   const QDate &FromMonth, const QDate &ToMonth);
