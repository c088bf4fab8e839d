#pragma once

#include <QString>

#include "StoredIdentifier.h"

// The entry texts and choices of one entry tab, as the record check reads them.
// Tab 1 certificates, 2 applications, 3 declarations, 4 later attachments.
struct RecordEntry {
    int tab = 1;
    bool personLnch = false; // "ЛНЧ", else "ЕГН"
    QString personId;
    // The fund member's kind and identifier (read only when the employer is a fund).
    StoredIdentifier::Kind memberKind = StoredIdentifier::Kind::Bulstat;
    QString memberId;
    QString firstName, middleName, familyName;
    QString attachmentCount, attachmentCodes;
    // The certificate (tab 1; tab 4 when the main document is a certificate).
    QString series, year, number;
    // The dates of leave (tab 1).
    QString leaveDay, leaveMonth, leaveYear;
    QString returnDay, returnMonth, returnYear;
    // "Декларира сметка", else "Има декларирана".
    bool accountDeclared = false;
    QString bic, iban;
    // Tab 2: the benefit kind "1", "2", "6" or "7"; tab 4: the main document's kind
    // "0", "1", "2", "3", "6" or "7".
    QString documentKind;

    // Trims every text (tabs 1 to 3 do before their check).
    void trim();
};
