#pragma once

#include <QString>

// An identifier stored with its kind: a BULSTAT as typed, an EGN or a foreigner's
// number (ЛНЧ) as its 10 characters followed by "0" or "2".
struct StoredIdentifier {
    enum class Kind { Bulstat, Egn, Lnch };
    Kind kind = Kind::Bulstat;
    QString number;

    // An 11-character value ending in "0" or "2" is a person (its first 10
    // characters and the kind); any other value is a BULSTAT, whole.
    static StoredIdentifier split(const QString &stored);
    // The value to store: the number, followed by "0" for an EGN or "2" for a ЛНЧ.
    QString joined() const;
};
