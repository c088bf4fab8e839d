/*
 * Chooses the wording for the revenue office by searching the town's text for known names.
 */
#include "NapOffice.h"

#include <initializer_list>

namespace {

bool ContainsAny(const QString &Town, std::initializer_list<const char *> Names)
{
    // The names passed in must be in lower case, since only Town is converted; "гр. София" matches
    // "софия".
    const QString lower = Town.toLower();
    for (const char *name : Names) {
        if (lower.contains(QString::fromUtf8(name)))
            return true;
    }
    return false;
}

} // namespace

QString NapOfficeKind(const QString &Town)
{
    return ContainsAny(Town, {"софия", "пловдив"}) ? QStringLiteral("ТД") : QStringLiteral("ТП");
}

QString NapOfficeName(int Year, const QString &Town)
{
    if (Year != 0 && Year != 1899 && Year <= 2005)
        return QStringLiteral("ФРЦ - РУСО");
    // "Варна" gets "ТД" here but "ТП" from NapOfficeKind.
    if (ContainsAny(Town, {"софия", "пловдив", "варна", "смолян"}))
        return QStringLiteral("ТД на НАП - ") + Town;
    return QStringLiteral("ТП на НАП - ") + Town;
}
