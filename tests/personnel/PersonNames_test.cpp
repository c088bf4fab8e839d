/*
 * Checks how a region name is matched against the list of regions, and how a full name is split
 * into family name and initials, each with a table of cases. The region list is shared state, so
 * the region tests fill it before and empty it after each run; the name tests need no set-up.
 */
#include <gtest/gtest.h>

#include "PersonNames.h"
#include "Regions.h"

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class RegionsFilled : public testing::Test
{
protected:
    void SetUp() override { FillRegions(); }
    // RegionList gives access to the shared list itself, so clearing it here keeps the regions
    // from reaching later tests.
    void TearDown() override { RegionList().clear(); }
};

struct OblastCase {
    const char *name;
    const char *oblast;
    bool valid;
};

class IsValidOblastTable : public RegionsFilled, public testing::WithParamInterface<OblastCase> {};

struct NameCase {
    const char *name;
    // The whole name with its blanks, not just the first name.
    const char *ime;
    const char *familia;
    const char *iniciali;
};

class NamePartsTable : public testing::TestWithParam<NameCase> {};

} // namespace

TEST_P(IsValidOblastTable, ComparesTheUpperCasedNameWithTheRegions)
{
    EXPECT_EQ(IsValidOblast(u(GetParam().oblast)), GetParam().valid);
}

// Case is ignored, but blanks are not trimmed and part of a name is no match. BAPHA is in Latin
// letters that only look like ВАРНА.
INSTANTIATE_TEST_SUITE_P(
    Table, IsValidOblastTable,
    testing::Values(OblastCase{"first", "БЛАГОЕВГРАД", true}, OblastCase{"last", "ЯМБОЛ", true},
                    OblastCase{"lower_case", "смолян", true}, OblastCase{"mixed_case_with_blank", "Стара Загора", true},
                    OblastCase{"with_dash", "СОФИЯ-ГРАД", true},
                    OblastCase{"part_of_a_name", "СОФИЯ", false},
                    OblastCase{"trailing_blank", "ВАРНА ", false}, OblastCase{"empty", "", false},
                    OblastCase{"latin_look_alike", "BAPHA", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RegionsFilled, NoRegionIsValidBeforeTheListIsFilled)
{
    // Undoes the filling done by SetUp.
    RegionList().clear();
    EXPECT_FALSE(IsValidOblast(u("ВАРНА")));
}

TEST_P(NamePartsTable, FamilyNameAndInitials)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(ExtractFamilia(u(c.ime)), u(c.familia));
    EXPECT_EQ(ExtractIniciali(u(c.ime)), u(c.iniciali));
}

// The family name is everything from the third word on, or the second word when there are just
// two. The second initial comes from the second word; a single word gives its own initial twice,
// so ИВАН yields ИИ and no family name.
INSTANTIATE_TEST_SUITE_P(
    Table, NamePartsTable,
    testing::Values(NameCase{"three_names", "ИВАН ПЕТРОВ ИВАНОВ", "ИВАНОВ", "ИП"},
                    NameCase{"two_names", "ИВАН ИВАНОВ", "ИВАНОВ", "ИИ"},
                    NameCase{"one_name", "ИВАН", "", "ИИ"},
                    NameCase{"four_names_keep_the_rest", "ИВАН ПЕТРОВ ИВАНОВ ГЕОРГИЕВ", "ИВАНОВ ГЕОРГИЕВ", "ИП"},
                    NameCase{"letter_case_kept", "Мария Иванова Петрова", "Петрова", "МИ"},
                    NameCase{"two_blanks_between", "ИВАН  ПЕТРОВ", "ПЕТРОВ", "ИП"},
                    NameCase{"double_family", "ИВАН ПЕТРОВ ИВАНОВ-ДИМОВ", "ИВАНОВ-ДИМОВ", "ИП"},
                    NameCase{"trailing_blank", "ИВАН ПЕТРОВ ", "ПЕТРОВ", "ИП"},
                    NameCase{"one_name_and_a_blank", "ИВАН ", "", "ИИ"},
                    NameCase{"leading_blank", " ИВАН ПЕТРОВ", "ПЕТРОВ", "ИП"},
                    NameCase{"blank_only", "   ", "", ""}, NameCase{"empty", "", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });
