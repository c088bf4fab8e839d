#pragma once

#include <QString>

#include "StoredIdentifier.h"

// The texts of the employer dialog as typed.
struct CompanyEntry {
    StoredIdentifier::Kind kind = StoredIdentifier::Kind::Bulstat;
    QString identifier, name, phone;
    QString city, municipality, region, address, postalCode;
    bool fund = false;
    QString person1, person2, person3, quality, mobile, email;
    bool personLnch = false; // the representative's number is a ЛНЧ, else an ЕГН
    QString personId, cardNumber, cardDay, cardMonth, cardYear, cardIssuer;
};

// The employer dialog's checks of the trimmed texts (the issuer untrimmed), in
// order: the message of every failed check, appended; empty when all pass.
QString CompanyDataErrors(const CompanyEntry &entry);
