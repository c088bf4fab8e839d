#pragma once

#include <QDate>
#include <QString>

// The texts and choice of the dates dialog.
struct DatesEntry {
    enum class Pay { Paid, Accrued, NotAccrued }; // "TYP" "0", "2", "1"
    QString monthTo, yearTo;
    Pay pay = Pay::Paid;
    QString dayPay, monthPay, yearPay;
    QString dayFiled, monthFiled, yearFiled;
};

// The dates dialog's check (TFDate1.ValidateDates): the message of every failed
// step, appended in order; empty when all pass. A comparison runs only between
// texts that form dates.
QString ValidateDates(const DatesEntry &entry, const QDate &today);
