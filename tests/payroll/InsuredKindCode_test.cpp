/*
 * Runs VidOsigurenCode over a table of cases, each a category plus a payroll row, and compares the
 * code it returns. codeOf stores the row in dolmVedom, reads it back through a DataSet and passes
 * it on with a callback that supplies the yearly maximum. The callback also logs the requested
 * years in the fixture, which lets the second test see when the maximum is looked up at all. Small
 * builder functions each change one field of a copied row, so they can be nested to combine
 * conditions.
 */
#include <gtest/gtest.h>

#include <QList>

#include "DataSet.h"
#include "EQdException.h"
#include "FirmFolderFixture.h"
#include "InsuredKindCode.h"

namespace {

// A payroll row with the fields the code reads.
struct RowValues {
    int vid = 2;
    double drugiOsigDohod = 0;
    double custOsnZap = 0;
    double obezCh222 = 0;
    bool chlen114 = false;
    bool vtoriDog = false;
};

struct CodeCase {
    const char *name;
    TInsuredKindCategory cat;
    RowValues row;
    int code; // 0: "Invalid CatTrud"
};

// The cases sit on both sides of this amount: 1999.99 falls through to the later checks, while
// 2000 itself already counts as reached.
const Currency s_max2010 = Currency::fromInt(2000);

class VidOsigurenCodeTest : public FirmFolderFixture
{
protected:
    // The code of a row of January 2010 written to and read back from dolmVedom.
    int codeOf(const TInsuredKindCategory &cat, const RowValues &v)
    {
        // The select below has no where clause, so a row left by the previous case could be read
        // instead of the new one.
        db().exec(QStringLiteral("DELETE FROM \"dolmVedom\""));
        db().exec(QStringLiteral(
                      "INSERT INTO \"dolmVedom\" (\"godina_mesec\", \"nomer\", \"ime\", \"Vid\", \"EGN\", "
                      "\"DrugiOsigDohod\", \"CustOsnZap\", \"Obez_ch222\", \"Chlen114\", \"VtoriDog\") "
                      "VALUES ('2010-01-01', 1, 'Лице', ?, '7501010000', ?, ?, ?, ?, ?)"),
                  {v.vid, v.drugiOsigDohod, v.custOsnZap, v.obezCh222, int(v.chlen114), int(v.vtoriDog)});
        DataSet row(db());
        row.setSql(QStringLiteral("select * from dolmVedom"));
        row.open();
        // The year passed in comes from the function under test; any year but 2010 gets a default
        // Currency, not 2000.
        return VidOsigurenCode(cat, row, [this](int year) {
            years.append(year);
            return year == 2010 ? s_max2010 : Currency();
        });
    }

    QList<int> years;
};

RowValues row(int vid, double drugi = 0)
{
    RowValues v;
    v.vid = vid;
    v.drugiOsigDohod = drugi;
    return v;
}

RowValues withCust(RowValues v, double cust)
{
    v.custOsnZap = cust;
    return v;
}

RowValues withObez(RowValues v, double obez)
{
    v.obezCh222 = obez;
    return v;
}

RowValues with114(RowValues v)
{
    v.chlen114 = true;
    return v;
}

RowValues withSecond(RowValues v)
{
    v.vtoriDog = true;
    return v;
}

} // namespace

// The cases follow the order of the checks; each shows that an earlier check wins
// over the later ones that would also apply.
TEST_F(VidOsigurenCodeTest, ChecksApplyInTheirOrder)
{
    // The category is filled by position: the middle number is the labour category that group 7
    // decides on, the last a set of bits joined with |. Group 7 also shows that article 114 and a
    // second contract change nothing for category 1, which still gives 2, while category 3 with
    // both gives 11.
    const CodeCase cases[] = {
        // 1. Other insured income at the year's maximum, not an owner row.
        {"max_reached", {1, 3, 8 | 1}, withObez(row(2, 2000), 5), 21},
        {"max_exceeded", {5, 0, 0}, row(3, 2500), 21},
        {"just_below_max", {5, 3, 0}, row(2, 1999.99), 1},
        {"owner_row_at_max", {1, 3, 0}, withCust(row(1, 2000), 2), 12},
        // 2. Owner category.
        {"owner_agri_4", {1, 3, 8}, withCust(row(1), 4), 13},
        {"owner_agri_3", {1, 3, 0}, withCust(row(1), 3), 13},
        {"owner_other_2", {1, 3, 0}, withCust(row(1), 2), 12},
        {"owner_other_1", {1, 0, 0}, withCust(row(1), 1), 12},
        // 3. Management contract, a bit among others.
        {"management", {5, 3, 8}, withObez(row(2), 1), 10},
        {"management_and_programme", {5, 3, 8 | 16}, row(2), 10},
        {"management_and_servant", {5, 3, 8 | 1 | 32}, row(2), 10},
        // 4. Compensation under art. 222.
        {"art222", {5, 3, 1 | 32}, withObez(row(2), 0.5), 27},
        {"art222_negative", {5, 0, 0}, withObez(row(2), -10), 27},
        // 5. Civil servant.
        {"civil_servant", {5, 3, 1 | 32}, row(2), 5},
        // 6. Teachers' pension fund.
        {"teachers", {5, 1, 32 | 16}, row(2), 8},
        // 7. By labour category.
        {"cat1", {5, 1, 16}, with114(withSecond(row(2))), 2},
        {"cat2", {5, 2, 0}, row(2), 3},
        {"cat3_art114", {5, 3, 16}, with114(withSecond(row(2))), 11},
        {"cat3_programme", {5, 3, 16 | 4}, withSecond(row(2)), 25},
        {"cat3_second_contract", {5, 3, 4}, withSecond(row(2)), 4},
        {"cat3_plain", {5, 3, 2}, row(2), 1},
        {"cat0", {5, 0, 0}, row(2), 0},
        {"cat4", {5, 4, 0}, row(2), 0},
    };
    for (const CodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.code == 0) {
            // ADD_FAILURE does not leave the test as FAIL would, so the remaining cases still run.
            try {
                codeOf(c.cat, c.row);
                ADD_FAILURE() << "no error";
            } catch (const EQdException &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Invalid CatTrud"));
            }
        } else {
            EXPECT_EQ(codeOf(c.cat, c.row), c.code);
        }
    }
}

TEST_F(VidOsigurenCodeTest, TheMaximumIsThatOfTheRowsYearAndOnlyAskedForOtherRows)
{
    EXPECT_EQ(codeOf({5, 2, 0}, row(2, 100)), 3);
    EXPECT_EQ(years, QList<int>{2010});
    // The list grows with every codeOf call and must be emptied before the owner row is tried.
    years.clear();
    // 5000 is far above the maximum, yet an owner row skips that check and gets 13 from its 4 in
    // CustOsnZap.
    EXPECT_EQ(codeOf({1, 0, 0}, withCust(row(1, 5000), 4)), 13);
    EXPECT_TRUE(years.isEmpty());
}
