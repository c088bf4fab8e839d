#include <QDate>
#include <QString>

#include "PrintGodVedomost.h"
#include "QStringPrinter.h"
#include "TextReportFixture.h"

namespace {

const QString egnIvan = QStringLiteral("7501011232");
const QString egnMaria = QStringLiteral("8002022345");

// The year 2007: Иван has two rows in January (a second contract) and one in March,
// with a fund-paid sickness benefit that his unflagged rows of 2007 never show, so
// that column is absent all year; Мария has a March row with a flagged maternity
// benefit. An owner's row and a row of December 2006 are never read.
class GodVedomost : public TextReportFixture
{
protected:
    void SetUp() override
    {
        TextReportFixture::SetUp();
        if (HasFatalFailure())
            return;
        const QDate jan(2007, 1, 1), mar(2007, 3, 1);
        addRow(jan, 1, QStringLiteral("Иван Петров Иванов"), egnIvan, 2,
               vals({{"OtrDni", 20}, {"OsnZap", 1000.5}, {"Boln", 100.0}, {"ChistaSuma", 900.0}}));
        addRow(jan, 3, QStringLiteral("Иван Петров Иванов"), egnIvan, 3,
               vals({{"OtrDni", 2}, {"OsnZap", 100.25}, {"ChistaSuma", 90.0}}));
        addRow(mar, 1, QStringLiteral("Иван Петров Иванов"), egnIvan, 2,
               vals({{"OtrDni", 22}, {"OsnZap", 1000.5}, {"ChistaSuma", 900.0}}));
        addRow(mar, 2, QStringLiteral("Мария Георгиева"), egnMaria, 2,
               vals({{"OtrDni", 21}, {"OsnZap", 800.0}, {"Mai4_Boln", 50.0}, {"Boln2006", 1},
                     {"ChistaSuma", 850.0}}));
        addRow(QDate(2007, 2, 1), 5, QStringLiteral("Собственик"), QStringLiteral("5501011234"), 1,
               vals({{"OsnZap", 5000.0}}));
        addRow(QDate(2006, 12, 1), 1, QStringLiteral("Иван Петров Иванов"), egnIvan, 2,
               vals({{"OsnZap", 777.0}, {"Vsitschko", 777.0}}));
    }
};

// Every employee: January adds its two rows, March its two persons; the columns are
// those with a value in the year (days, basic pay, the flagged maternity benefit and
// the net pay, the last one closing the legend with a blank).
TEST_F(GodVedomost, AllEmployeesAddUpTheirMonths)
{
    PrintGodVedomost(services(), 2007);
    expectShown(QStringLiteral("Годишна ведомост"), QStringLiteral("godvedomost_all.txt"));
    EXPECT_TRUE(sink.texts().isEmpty());
}

// One person: the header names him, and the maternity column of Мария is gone.
TEST_F(GodVedomost, OnePersonNamesThePerson)
{
    PrintGodVedomost(services(), 2007, egnIvan);
    expectShown(QStringLiteral("Годишна ведомост"), QStringLiteral("godvedomost_person.txt"));
}

struct NoDataCase {
    const char *name;
    int year;
    const char *egn;
};

class GodVedomostNoData : public GodVedomost, public testing::WithParamInterface<NoDataCase> {};

// A year without rows, an unknown person and an EGN with a quote: the information
// box and nothing else.
TEST_P(GodVedomostNoData, ShowsOnlyTheInformation)
{
    PrintGodVedomost(services(), GetParam().year, QString::fromUtf8(GetParam().egn));
    EXPECT_TRUE(window.showings().empty());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Няма данни за справката.")});
}

INSTANTIATE_TEST_SUITE_P(Table, GodVedomostNoData,
                         testing::Values(NoDataCase{"empty_year", 2008, ""},
                                         NoDataCase{"owner_only", 2007, "5501011234"},
                                         NoDataCase{"quote_in_egn", 2007, "75'01011232"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
