/*
 * Checks the bearer dialog's texts and collects a message for each failure. The caller trims the
 * entry with trimmed(), then passes it with the current date to BearerDataErrors(), which goes on
 * after a failed check.
 */
#include "BearerChecks.h"

#include "ClaimsValidation.h"

namespace {

// The order matters: check() takes numbers from 1 and reads s_messages[number - 1], so a message
// inserted in the middle shifts the texts after it.
const QString s_messages[] = {
    QStringLiteral(" Грешка в поле \"име\"!"),
    QStringLiteral(" Грешка в поле \"презиме\"!"),
    QStringLiteral(" Грешка в поле \"презиме\" (въвеждането на \"презиме\" не е задължително)!"),
    QStringLiteral(" Грешка в поле \"фамилия\"!"),
    QStringLiteral(" Грешка в поле \"ЕГН\"!"),
    QStringLiteral(" Грешка в поле ЛНЧ;"),
    QStringLiteral(" Грешка в поле ЛК №"),
    QStringLiteral(" Номера на л.к трябва да е 9 цифрен !"),
    QStringLiteral(" Грешка в поле \"дата на издаване\""),
    QStringLiteral(" Датата на издаване на личната карта трябва да е по-ранна или равна на текущата!"),
    QStringLiteral(" Грешка в поле \"Издаден от\""),
};

} // namespace

BearerEntry BearerEntry::trimmed() const
{
    BearerEntry t = *this;
    for (QString *text : {&t.name, &t.midName, &t.famName, &t.egn, &t.cardNumber, &t.cardDay,
                          &t.cardMonth, &t.cardYear, &t.cardIssuer})
        *text = text->trimmed();
    return t;
}

QString BearerDataErrors(const BearerEntry &e, const QDate &today)
{
    QString errors;
    const auto check = [&](bool ok, int number) {
        if (!ok)
            errors += s_messages[number - 1];
    };
    check(IsValidNameText(e.name, 25, false), 1);
    // With a ЛНЧ the middle name may be empty, but one that is given must still pass.
    if (!e.lnch)
        check(IsValidNameText(e.midName, 25, false), 2);
    else if (!e.midName.isEmpty())
        check(IsValidNameText(e.midName, 25, false), 3);
    check(IsValidNameText(e.famName, 25, false), 4);
    if (!e.lnch)
        check(IsValidEgnText(e.egn), 5);
    else
        check(e.egn.size() == 10 && IsWholeNumberText(e.egn), 6);
    // A wrong length gives message 8 and nothing about digits: "1234" gets 8, "12345678A" gets 7.
    if (e.cardNumber.size() == 9)
        check(IsWholeNumberText(e.cardNumber), 7);
    else
        check(false, 8);
    const bool dateValid = IsValidDayMonthYear(e.cardDay, e.cardMonth, e.cardYear);
    check(dateValid, 9);
    // Only a real date can be compared with today; an impossible one has already given message 9.
    if (dateValid) {
        const QDate issued(e.cardYear.toInt(), e.cardMonth.toInt(), e.cardDay.toInt());
        check(issued <= today, 10);
    }
    check(IsValidNameText(e.cardIssuer, 25, true), 11);
    return errors;
}
