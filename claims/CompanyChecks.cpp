/*
 * Turns the typed employer data into one string of error messages. CompanyDataErrors runs its
 * tests in a fixed sequence and hands each result to a local lambda, which adds the numbered
 * message when the result is false. A failed test does not stop the later ones, so the string can
 * hold several messages at once.
 */
#include "CompanyChecks.h"

#include "ClaimsValidation.h"

namespace {

// Message numbers in CompanyDataErrors are 1-based positions in this array, so inserting or moving
// an entry shifts the numbers after it. Each text carries its own separator, since the messages
// are joined without one.
const QString s_messages[] = {
    QStringLiteral("Некоректен БУЛСТАТ; "),
    QStringLiteral("Некоректно ЕГН; "),
    QStringLiteral("Некоректен ЛНЧ; "),
    QStringLiteral("Некоректно наименование на работодател; "),
    QStringLiteral("Некоректно име на град/село; "),
    QStringLiteral("Некоректно име на община; "),
    QStringLiteral("Некоректен адрес; "),
    QStringLiteral("Некоректно име; "),
    QStringLiteral("Некоректно презиме; "),
    QStringLiteral("Некоректна фамилия; "),
    QStringLiteral("Невалиден пощенски код ; "),
    QStringLiteral("Качество на представляващ е некоректно; "),
    QStringLiteral(" Некоректен  email ; "),
    QStringLiteral("Некоректно ЕГН на представляващия ; "),
    QStringLiteral("Некоректен ЛНЧ на представляващия; "),
    QStringLiteral("Некоректна дата на издаване на лична карта ; "),
    QStringLiteral("Некоректнo поле \"Издадена от\"; "), // "o" is Latin, as always shown
    QStringLiteral("Некоректен номер на лична карта; "),
    QStringLiteral("Некоректен номер на лична карта;  "),
};

// Tests length and digits only; no check digit is computed.
bool isLnch(const QString &text)
{
    return text.size() == 10 && IsWholeNumberText(text);
}

} // namespace

QString CompanyDataErrors(const CompanyEntry &e)
{
    QString errors;
    const auto check = [&](bool ok, int number) {
        if (!ok)
            errors += s_messages[number - 1];
    };
    const QString id = e.identifier.trimmed();
    switch (e.kind) {
    case StoredIdentifier::Kind::Bulstat:
        check(IsValidBulstatText(id), 1);
        break;
    case StoredIdentifier::Kind::Egn:
        check(IsValidEgnText(id), 2);
        break;
    case StoredIdentifier::Kind::Lnch:
        check(isLnch(id), 3);
        break;
    }
    check(IsValidNameText(e.name.trimmed(), 60, true), 4);
    check(IsValidNameText(e.city.trimmed(), 30, false), 5);
    check(IsValidNameText(e.municipality.trimmed(), 30, false), 6);
    check(IsValidNameText(e.address.trimmed(), 60, true), 7);
    check(IsValidNameText(e.person1.trimmed(), 25, false), 8);
    check(IsValidNameText(e.person2.trimmed(), 25, false), 9);
    check(IsValidNameText(e.person3.trimmed(), 25, false), 10);
    const QString postalCode = e.postalCode.trimmed();
    // An empty postal code passes, as does an empty e-mail below. A filled one needs exactly four
    // digits: "1000" passes, "100" adds message 11.
    if (!postalCode.isEmpty())
        check(postalCode.size() == 4 && IsWholeNumberText(postalCode), 11);
    check(IsValidNameText(e.quality.trimmed(), 30, false), 12);
    const QString email = e.email.trimmed();
    if (!email.isEmpty())
        check(IsValidEmailText(email), 13);
    const QString personId = e.personId.trimmed();
    if (e.personLnch)
        check(isLnch(personId), 15);
    else
        check(IsValidEgnText(personId), 14);
    check(IsValidDayMonthYear(e.cardDay.trimmed(), e.cardMonth.trimmed(), e.cardYear.trimmed()),
          16);
    // Blanks at either end count towards the 25 characters, as this text is not trimmed.
    check(IsValidNameText(e.cardIssuer, 25, true), 17);
    const QString card = e.cardNumber.trimmed();
    // Messages 18 and 19 differ only in spacing: 18 means nine characters that are not all digits,
    // 19 any other length, an empty number included.
    if (card.size() == 9)
        check(IsWholeNumberText(card), 18);
    else
        check(false, 19);
    return errors;
}
