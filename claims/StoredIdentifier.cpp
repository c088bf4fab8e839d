/*
 * Tells a stored identifier's kind by its length and last character, and puts the two parts
 * together again.
 */
#include "StoredIdentifier.h"

StoredIdentifier StoredIdentifier::split(const QString &stored)
{
    StoredIdentifier id;
    // A 13-character value ending in "0" fails the length test and stays a whole Bulstat.
    if (stored.size() == 11 && (stored.endsWith(u'0') || stored.endsWith(u'2'))) {
        id.kind = stored.endsWith(u'0') ? Kind::Egn : Kind::Lnch;
        id.number = stored.left(10);
    } else {
        id.number = stored;
    }
    return id;
}

QString StoredIdentifier::joined() const
{
    switch (kind) {
    case Kind::Egn:
        return number + u'0';
    case Kind::Lnch:
        return number + u'2';
    case Kind::Bulstat:
        break;
    }
    return number;
}
