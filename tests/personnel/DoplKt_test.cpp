// The reader of a person's supplementary payments under the Labour Code.

#include <gtest/gtest.h>

#include <ostream>

#include <QVariant>

#include "DataSet.h"
#include "DoplKt.h"
#include "FirmFolderFixture.h"
#include "MonthKey.h"

namespace {

// Defaults shared by sheetRow and addLines, so a payroll row and its lines match on month and
// person unless a test passes others.
const QDate s_month(2011, 4, 1);
const QString s_egn = QStringLiteral("7501011234");

class DoplKtFixture : public FirmFolderFixture
{
protected:
    // The payroll row of the person, open on its record.
    DataSet &sheetRow(const QVariant &isSobst, const QDate &month = s_month, const QString &egn = s_egn)
    {
        // Each call inserts a new payroll row under the next number and moves m_row to it. The
        // reference returned is to that one member, so a later call also changes what an earlier
        // caller holds.
        db().exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, EGN) "
                                 "values (?, ?, ?, ?, ?, ?)"),
                  {MonthKey(month), ++m_nomer, isSobst, QStringLiteral("Иван Петров"), 0, egn});
        m_row.setDatabase(db());
        m_row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("nomer=?"), {m_nomer});
        m_row.open();
        return m_row;
    }
    // A dolmDKT row; a line is (code, name, percent, hours, sum) or absent.
    struct Line {
        // Variants rather than plain types, so that a line can store nulls, as one with its kind
        // removed does.
        QVariant code, name, percent, hours, sum;
    };
    // Column names, question marks and bound values are extended together; changing one of the
    // three means changing the others. The position in the vector plus one becomes the line
    // number, so the first line fills 1_IntCode to 1_Suma.
    void addLines(int group, const std::vector<Line> &lines, const QDate &month = s_month,
                  const QString &egn = s_egn)
    {
        QString columns = QStringLiteral("godina_mesec, EGN, IsSobst");
        QString marks = QStringLiteral("?, ?, ?");
        QVariantList binds{MonthKey(month), egn, group};
        for (int i = 0; i < int(lines.size()); ++i) {
            for (const char *name : {"IntCode", "Ime", "PercDopl", "Chasa", "Suma"})
                columns += QStringLiteral(", \"%1_%2\"").arg(i + 1).arg(QLatin1String(name));
            marks += QStringLiteral(", ?, ?, ?, ?, ?");
            binds << lines[i].code << lines[i].name << lines[i].percent << lines[i].hours << lines[i].sum;
        }
        db().exec(QStringLiteral("insert into dolmDKT (%1) values (%2)").arg(columns, marks), binds);
    }

private:
    DataSet m_row;
    int m_nomer = 0;
};

TEST_F(DoplKtFixture, ListsTheLinesWithAKindNameAndHoursNotNegativeInLineOrder)
{
    // Five lines, of which three must be dropped, each for its own reason: no code or name, hours
    // of -1, and a name of spaces only. The last has 0 hours and stays, since only negative hours
    // exclude a line.
    addLines(2, {{QStringLiteral("101"), QStringLiteral("Извънреден труд"), 50, 10, 18.8},
                 {QVariant(), QVariant(), 0, 0, 0},                                      // kind removed
                 {QStringLiteral("103"), QStringLiteral("Работа на официалните празници"), 100, -1, 40.0},
                 {QStringLiteral("000"), QStringLiteral("   "), 0, 2, 5.0},               // blank name
                 {QStringLiteral("201"), QStringLiteral("Нощен труд"), 0, 0, 12.5}});
    // The list starts with a leftover entry, so a reader that appended instead of replacing would
    // return three items.
    TArrayOfDoplKt list{TDoplKt{QStringLiteral("999"), QStringLiteral("Старо"), 1, 1, 1}};
    ReadDoplKtList(sheetRow(0), list);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].IntCode, QStringLiteral("101"));
    EXPECT_EQ(list[0].Ime, QStringLiteral("Извънреден труд"));
    EXPECT_EQ(list[0].PercDopl, 50);
    EXPECT_EQ(list[0].Chasa, 10);
    EXPECT_DOUBLE_EQ(list[0].Suma, 18.8);
    EXPECT_EQ(list[1].IntCode, QStringLiteral("201"));
    EXPECT_EQ(list[1].Chasa, 0);
    EXPECT_DOUBLE_EQ(list[1].Suma, 12.5);

    const QList<TSupplementLine> lines = SupplementLinesOf(list);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Name, QStringLiteral("Извънреден труд"));
    EXPECT_DOUBLE_EQ(lines[0].Hours, 10);
    // Currency counts in ten-thousandths: 18.8 is 188000 units and 12.5 is 125000. Comparing units
    // keeps the check exact.
    EXPECT_EQ(lines[0].Amount, Currency::fromUnits(188000));
    EXPECT_EQ(lines[1].Amount, Currency::fromUnits(125000));
}

TEST_F(DoplKtFixture, NoRowEmptiesTheList)
{
    // Lines of another month and of another person are not the row's.
    addLines(2, {{QStringLiteral("101"), QStringLiteral("Друг месец"), 50, 1, 1.0}}, QDate(2011, 3, 1));
    addLines(2, {{QStringLiteral("101"), QStringLiteral("Друго ЕГН"), 50, 1, 1.0}}, s_month,
             QStringLiteral("8001011234"));
    // The leftover entry has to go even though nothing is found; otherwise a caller reusing its
    // list would see another person's payments.
    TArrayOfDoplKt list{TDoplKt{QStringLiteral("999"), QStringLiteral("Старо"), 1, 1, 1}};
    ReadDoplKtList(sheetRow(0), list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(SupplementLinesOf(list).isEmpty());
}

struct GroupCase {
    const char *name;
    // A variant, because a null flag is one of the cases and must read like 0.
    QVariant isSobst;
    const char *expected;
};

// GoogleTest finds this through the namespace of GroupCase and uses it to print the parameter;
// without it the parameter would appear as raw bytes.
std::ostream &operator<<(std::ostream &os, const GroupCase &c) { return os << c.name; }

class DoplKtGroupTest : public DoplKtFixture, public ::testing::WithParamInterface<GroupCase>
{
};

TEST_P(DoplKtGroupTest, ReadsTheGroupOfTheRow)
{
    // Both groups have a row for the same person and month, so exactly one line with the expected
    // name proves that the group took part in the search.
    addLines(1, {{QStringLiteral("101"), QStringLiteral("Собственик"), 50, 1, 1.0}});
    addLines(2, {{QStringLiteral("101"), QStringLiteral("Служител"), 50, 1, 1.0}});
    TArrayOfDoplKt list;
    ReadDoplKtList(sheetRow(GetParam().isSobst), list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Ime, QString::fromUtf8(GetParam().expected));
}

// The same division as in the dialog: 0, 2 and null read the employee's row, 1 and 3 the owner's.
INSTANTIATE_TEST_SUITE_P(Cases, DoplKtGroupTest,
                         ::testing::Values(GroupCase{"Zero", 0, "Служител"}, GroupCase{"Two", 2, "Служител"},
                                           GroupCase{"Null", QVariant(), "Служител"},
                                           GroupCase{"One", 1, "Собственик"}, GroupCase{"Three", 3, "Собственик"}),
                         [](const ::testing::TestParamInfo<GroupCase> &info) { return std::string(info.param.name); });

} // namespace
