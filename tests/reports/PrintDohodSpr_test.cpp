#include <QDate>
#include <QString>

#include "PrintDohodSpr.h"
#include "QStringPrinter.h"
#include "TFirmaInfo.h"
#include "TextReportFixture.h"

namespace {

const QString egnIvan = QStringLiteral("7501011232");

// Иван in 2007: January, nothing in February, two rows in March (one flagged
// Boln2006 with benefits, one unflagged whose sickness benefit does not show), and a
// June row outside the period; another person's March row is never read.
class DohodSpr : public TextReportFixture
{
protected:
    void SetUp() override
    {
        TextReportFixture::SetUp();
        if (HasFatalFailure())
            return;
        TFirmaInfo firm;
        firm.Adres = QStringLiteral("ул. Шипка 5");
        firm.Bulstat = QStringLiteral("121234567");
        DolmOperatorOf(dataMod->Operator()).SaveFirmaInfo(firm);
        addRow(QDate(2007, 1, 1), 1, QStringLiteral("Иван Петров"), egnIvan, 2,
               vals({{"Vsitschko", 1000.0}, {"OblDohod", 900.0}, {"OblZaDOD", 800.0}}));
        addRow(QDate(2007, 3, 1), 1, QStringLiteral("Иван Петров"), egnIvan, 2,
               vals({{"Vsitschko", 1200.0}, {"OblDohod", 1100.0}, {"OblZaDOD", 1000.0}, {"Boln", 100.0},
                     {"BolnRL", 20.0}, {"Mai4_Boln", 5.0}, {"Mai4_BolnRL", 2.5}, {"MalkoDete", 50.0},
                     {"Boln2006", 1}}));
        addRow(QDate(2007, 3, 1), 4, QStringLiteral("Иван Петров"), egnIvan, 3,
               vals({{"Vsitschko", 300.0}, {"OblDohod", 300.0}, {"OblZaDOD", 250.0}, {"Boln", 30.0}}));
        addRow(QDate(2007, 3, 1), 2, QStringLiteral("Мария Георгиева"), QStringLiteral("8002022345"), 2,
               vals({{"Vsitschko", 700.0}}));
        addRow(QDate(2007, 6, 1), 1, QStringLiteral("Иван Петров"), egnIvan, 2, vals({{"Vsitschko", 999.0}}));
    }
};

struct CertificateCase {
    const char *name;
    const char *egn;
    bool variant;
    const char *golden;
};

class DohodSprVariants : public DohodSpr, public testing::WithParamInterface<CertificateCase> {};

// January to April: February and April are zero lines, March has a line per row,
// and each "ОБЩО:" sum adds the values its column shows. The gross variant names the
// addressee; the insurable-income variant has no such line. A person without rows
// gets empty name and EGN and a zero line for every month.
TEST_P(DohodSprVariants, ListsEveryMonthOfThePeriod)
{
    PrintDohodSpr(services(), QString::fromLatin1(GetParam().egn), GetParam().variant,
                  QStringLiteral("Д \"СП\", съгласно ЗСПД"), QDate(2007, 1, 1), QDate(2007, 4, 1));
    expectShown(QStringLiteral("Удостоверение"), QString::fromLatin1(GetParam().golden));
    EXPECT_TRUE(window.showings().front().header.isEmpty());
    EXPECT_TRUE(window.showings().front().footer.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, DohodSprVariants,
                         testing::Values(CertificateCase{"gross", "7501011232", false, "dohodspr_gross.txt"},
                                         CertificateCase{"insurable", "7501011232", true, "dohodspr_insurable.txt"},
                                         CertificateCase{"no_rows", "6912123456", true, "dohodspr_norows.txt"},
                                         CertificateCase{"quote_in_egn", "75'01011232", true, "dohodspr_norows.txt"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
