#pragma once

#include <QDate>
#include <QString>

// The texts of the bearer dialog.
struct BearerEntry {
    QString name, midName, famName;
    bool lnch = false; // the number is a ЛНЧ, else an ЕГН
    QString egn, cardNumber, cardDay, cardMonth, cardYear, cardIssuer;

    // Every text trimmed, as the dialog puts them back before its checks.
    BearerEntry trimmed() const;
};

// The bearer dialog's checks, in order, on texts already trimmed: the message of
// every failed check, appended; empty when all pass.
QString BearerDataErrors(const BearerEntry &entry, const QDate &today);
