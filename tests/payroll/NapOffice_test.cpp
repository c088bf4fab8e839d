/*
 * Checks the office kind and the full office name given for a town, and how the year changes that
 * name. Kind and name are looked up separately, so one town can be ТП by kind and still get a name
 * beginning with ТД.
 */
#include <gtest/gtest.h>

#include "NapOffice.h"

TEST(NapOffice, KindAndNameFollowTheirOwnListsOfTowns)
{
    struct Case {
        const char *town;
        const char *kind;
        const char *name2011;
    };
    // Варна and Смолян tell the two lists apart: kind ТП, name with ТД. The prefix гр. and
    // capitals do not hinder the match.
    const Case cases[] = {
        {"София", "ТД", "ТД на НАП - София"},
        {"гр. ПЛОВДИВ", "ТД", "ТД на НАП - гр. ПЛОВДИВ"},
        {"Варна", "ТП", "ТД на НАП - Варна"},
        {"Смолян", "ТП", "ТД на НАП - Смолян"},
        {"Русе", "ТП", "ТП на НАП - Русе"},
        {"", "ТП", "ТП на НАП - "},
    };
    for (const Case &c : cases) {
        const QString town = QString::fromUtf8(c.town);
        SCOPED_TRACE(c.town);
        EXPECT_EQ(NapOfficeKind(town), QString::fromUtf8(c.kind));
        EXPECT_EQ(NapOfficeName(2011, town), QString::fromUtf8(c.name2011));
    }
}

TEST(NapOffice, NameBeforeTheAgencyTookOverIsTheInstitutesOffice)
{
    EXPECT_EQ(NapOfficeName(2005, "София"), QStringLiteral("ФРЦ - РУСО"));
    EXPECT_EQ(NapOfficeName(1, "София"), QStringLiteral("ФРЦ - РУСО"));
    EXPECT_EQ(NapOfficeName(2006, "София"), QStringLiteral("ТД на НАП - София"));
    // The years of no date and of an empty date name the agency.
    EXPECT_EQ(NapOfficeName(0, "Русе"), QStringLiteral("ТП на НАП - Русе"));
    EXPECT_EQ(NapOfficeName(1899, "Русе"), QStringLiteral("ТП на НАП - Русе"));
}
