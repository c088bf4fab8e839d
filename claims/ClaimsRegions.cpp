/*
 * Supplies the fixed choice of region names for the employer's address, built as a new list on
 * each call, so a caller may change its copy.
 */
#include "ClaimsRegions.h"

QStringList ClaimsRegionList()
{
    // The order is not strictly alphabetical: ДОБРИЧ stands between СТАРА ЗАГОРА and ТЪРГОВИЩЕ, so
    // sorting the list would move it.
    return {QStringLiteral("БЛАГОЕВГРАД"), QStringLiteral("БУРГАС"), QStringLiteral("ВАРНА"),
            QStringLiteral("ВЕЛИКО ТЪРНОВО"), QStringLiteral("ВИДИН"), QStringLiteral("ВРАЦА"),
            QStringLiteral("ГАБРОВО"), QStringLiteral("КЪРДЖАЛИ"), QStringLiteral("КЮСТЕНДИЛ"),
            QStringLiteral("ЛОВЕЧ"), QStringLiteral("МОНТАНА"), QStringLiteral("ПАЗАРДЖИК"),
            QStringLiteral("ПЕРНИК"), QStringLiteral("ПЛЕВЕН"), QStringLiteral("ПЛОВДИВ"),
            QStringLiteral("РАЗГРАД"), QStringLiteral("РУСЕ"), QStringLiteral("СИЛИСТРА"),
            QStringLiteral("СЛИВЕН"), QStringLiteral("СМОЛЯН"), QStringLiteral("СОФИЯ"),
            QStringLiteral("СОФИЯ ОКРЪГ"), QStringLiteral("СТАРА ЗАГОРА"), QStringLiteral("ДОБРИЧ"),
            QStringLiteral("ТЪРГОВИЩЕ"), QStringLiteral("ХАСКОВО"), QStringLiteral("ШУМЕН"),
            QStringLiteral("ЯМБОЛ")};
}
