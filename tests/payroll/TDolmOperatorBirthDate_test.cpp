// The birth date of a payroll row's person: from the EGN, or the given date of a
// foreigner; an EGN that encodes no date raises the invalid-EGN error.

#include <gtest/gtest.h>

#include <ostream>

#include "EQdException.h"
#include "PayrollRowFixture.h"

namespace {

struct BirthCase {
    const char *name;
    const char *egn;
    // Null and 0 both mean that the EGN decides; the cases use both. With 1 the date in
    // dataRazdane decides and the EGN is not even checked, as the case with 9999999999 shows.
    QVariant isLn4;
    QVariant dataRazdane;
    QDate expected;
};

// GoogleTest prints a failing parameter through this operator. It is found by argument-dependent
// lookup, so it has to stay in the namespace of BirthCase.
std::ostream &operator<<(std::ostream &os, const BirthCase &c) { return os << c.name; }

class BirthDateTest : public PayrollRowFixture, public ::testing::WithParamInterface<BirthCase>
{
};

TEST_P(BirthDateTest, ReadsTheDateOfThePerson)
{
    const BirthCase &c = GetParam();
    auto row = makeRow(QDate(2007, 3, 1), {{QStringLiteral("EGN"), QString::fromLatin1(c.egn)},
                                           {QStringLiteral("LN4_IsLN4"), c.isLn4},
                                           {QStringLiteral("LN4_DataRazdane"), c.dataRazdane}});
    EXPECT_EQ(op().GetBirthDate(*row), c.expected);
}

// The first six digits are year, month and day, with 40 added to the month for births from 2000
// on: 054515 gives year 05, month 45 - 40 = 5, day 15, so 15 May 2005. The case 600229 is a real
// date because 1960 is a leap year.
INSTANTIATE_TEST_SUITE_P(
    Cases, BirthDateTest,
    ::testing::Values(
        BirthCase{"Egn1900s", "7501011234", QVariant(), QVariant(), QDate(1975, 1, 1)},
        BirthCase{"Egn2000sMonthPlus40", "0545151234", 0, QVariant(), QDate(2005, 5, 15)},
        BirthCase{"ForeignerTakesGivenDate", "", 1, QStringLiteral("1980-07-20"), QDate(1980, 7, 20)},
        BirthCase{"ForeignerWithInvalidEgnStillGivenDate", "9999999999", 1, QStringLiteral("1959-12-31"),
                  QDate(1959, 12, 31)},
        BirthCase{"NotForeignerIgnoresGivenDate", "6002291234", 0, QStringLiteral("1980-07-20"),
                  QDate(1960, 2, 29)}),
    [](const ::testing::TestParamInfo<BirthCase> &info) { return std::string(info.param.name); });

TEST_F(PayrollRowFixture, BirthDateOfAnInvalidEgnRaisesItsError)
{
    // Month 13, 30 February and an empty text. LN4_IsLN4 is not set, so there is no given date to
    // fall back on.
    for (const char *egn : {"7513011234", "7502301234", ""}) {
        auto row = makeRow(QDate(2007, 3, 1), {{QStringLiteral("EGN"), QString::fromLatin1(egn)}});
        try {
            op().GetBirthDate(*row);
            ADD_FAILURE() << "no error for " << egn;
        } catch (const EQdException &e) {
            // The message ends with the EGN as it stands in the row, so for the empty one only the
            // prefix with its trailing space remains.
            EXPECT_EQ(e.message(), QStringLiteral("Невалидно ЕГН: ") + QString::fromLatin1(egn));
        }
    }
}

} // namespace
