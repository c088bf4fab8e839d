#include <QDate>
#include <QString>

#include "MonthKey.h"
#include "PrintPlatOtpSpr.h"
#include "QStringPrinter.h"
#include "TextReportFixture.h"

namespace {

const QString egnA = QStringLiteral("7501011232");
const QString egnB = QStringLiteral("6912123456");

// 2011: A is employed from April, with two rows in May (a second contract) and
// unpaid leave in June under two fields; B has paid leave in January. An owner's row
// and a row of 2010 are never read. June's deductions: two kinds in kind order, one
// with records of two persons, and records that are no deductions by their own flag
// or belong to another month.
class LeaveReports : public TextReportFixture
{
protected:
    void SetUp() override
    {
        TextReportFixture::SetUp();
        if (HasFatalFailure())
            return;
        const auto month = [](int m) { return QDate(2011, m, 1); };
        addRow(month(4), 1, QStringLiteral("Асен Б."), egnA, 2, vals({{"PlatOtp_DniV", 2}}));
        addRow(month(5), 1, QStringLiteral("Асен Б."), egnA, 2, vals({{"PlatOtp_DniV", 3}}));
        addRow(month(5), 3, QStringLiteral("Асен Б."), egnA, 3, vals({{"PlatOtp_DniV", 1}, {"BrDniNeplSluz", 1}}));
        addRow(month(6), 1, QStringLiteral("Асен Б."), egnA, 2, vals({{"BrDniNepl", 2}, {"Nepl_Ch167a", 3}}));
        for (int m = 7; m <= 11; ++m)
            addRow(month(m), 1, QStringLiteral("Асен Б."), egnA, 2);
        addRow(month(12), 1, QStringLiteral("Асен Б."), egnA, 2, vals({{"PlatOtp_DniV", 5}}));
        addRow(month(1), 2, QStringLiteral("Борис В."), egnB, 2, vals({{"PlatOtp_DniV", 1}}));
        addRow(month(1), 5, QStringLiteral("Собственик"), QStringLiteral("5501011234"), 1,
               vals({{"PlatOtp_DniV", 10}, {"BrDniNepl", 10}}));
        addRow(QDate(2010, 12, 1), 1, QStringLiteral("Асен Б."), egnA, 2, vals({{"PlatOtp_DniV", 7}}));

        const int zapor = addDeductionKind(QStringLiteral("Запор"), false);
        const int sindikat = addDeductionKind(QStringLiteral("Синдикат"), true);
        addDeduction(month(6), egnA, zapor, 25.0, true);
        addDeduction(month(6), egnB, zapor, 10.5, true);
        addDeduction(month(6), egnA, sindikat, 7.5, true);
        addDeduction(month(6), egnA, sindikat, 100.0, false);
        addDeduction(month(5), egnA, zapor, 50.0, true);
    }

    void addDeduction(const QDate &month, const QString &egn, int kind, double suma, bool udrujka)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, Suma, Udrujka) values (?, ?, ?, ?, ?)"),
                  {MonthKey(month), egn, kind, suma, int(udrujka)});
    }
};

struct LeaveCase {
    const char *name;
    int year;
    bool unpaid;
    const char *title;
    const char *golden;
};

class LeaveReport : public LeaveReports, public testing::WithParamInterface<LeaveCase> {};

// Persons in EGN order, a month's rows added together, months without rows as 0, the
// year's sums and the column totals; a year without employees gives the totals only.
TEST_P(LeaveReport, ListsTheDaysOfEachMonth)
{
    PrintPlatOtpSpr(services(), GetParam().year, GetParam().unpaid);
    expectShown(QString::fromUtf8(GetParam().title), QString::fromLatin1(GetParam().golden));
    EXPECT_TRUE(window.showings().front().footer.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeaveReport,
    testing::Values(LeaveCase{"paid", 2011, false, "ИЗПОЛЗВАНИ ПЛАТЕНИ ОТПУСКИ", "platotp_paid.txt"},
                    LeaveCase{"unpaid", 2011, true, "ИЗПОЛЗВАНИ НЕПЛАТЕНИ ОТПУСКИ", "platotp_unpaid.txt"},
                    LeaveCase{"empty_year", 2012, false, "ИЗПОЛЗВАНИ ПЛАТЕНИ ОТПУСКИ", "platotp_empty.txt"}),
    [](const auto &info) { return std::string(info.param.name); });

struct DeductionCase {
    const char *name;
    int month;
    const char *golden;
};

class DeductionReport : public LeaveReports, public testing::WithParamInterface<DeductionCase> {};

// One line per kind with the records of every person added; a month without
// deductions gives the total 0.00 only.
TEST_P(DeductionReport, AddsUpEachKind)
{
    EXPECT_TRUE(PrintUdrujSpr(services(), 2011, GetParam().month));
    expectShown(QStringLiteral("Удръжки по видове"), QString::fromLatin1(GetParam().golden));
    EXPECT_TRUE(window.showings().front().footer.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, DeductionReport,
                         testing::Values(DeductionCase{"june", 6, "udruj_june.txt"},
                                         DeductionCase{"no_deductions", 7, "udruj_empty.txt"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
