/*
 * Holds the shared list of region names and fills it from a constant table. RegionList hands out a
 * modifiable reference, so a caller's change is seen by every other user until FillRegions
 * rebuilds the list.
 */
#include "Regions.h"

namespace {

QStringList s_regionList;

constexpr const char *s_regions[] = {
    "БЛАГОЕВГРАД",  "БУРГАС",     "ВАРНА",        "ВЕЛИКО ТЪРНОВО", "ВИДИН",    "ВРАЦА",
    "ГАБРОВО",      "КЪРДЖАЛИ",   "КЮСТЕНДИЛ",    "ЛОВЕЧ",          "МОНТАНА",  "ПАЗАРДЖИК",
    "ПЕРНИК",       "ПЛЕВЕН",     "ПЛОВДИВ",      "РАЗГРАД",        "РУСЕ",     "СИЛИСТРА",
    "СЛИВЕН",       "СМОЛЯН",     "СОФИЯ-ГРАД",   "СОФИЯ-РЕГИОН",   "СТАРА ЗАГОРА", "ДОБРИЧ",
    "ТЪРГОВИЩЕ",    "ХАСКОВО",    "ШУМЕН",        "ЯМБОЛ",
};

} // namespace

QStringList &RegionList()
{
    return s_regionList;
}

void FillRegions()
{
    s_regionList.clear();
    for (const char *region : s_regions)
        s_regionList.append(QString::fromUtf8(region));
}
