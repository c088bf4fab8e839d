// One employee's row of a whole month computed from the days and the wage to the net
// pay, every amount checked to the stotinka against figures worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "PayrollRowFixture.h"
#include "TDolmOperator.h"

namespace {

const QString s_validEgn = QStringLiteral("7501011232"); // born 1 January 1975
const QDate s_june2011(2011, 6, 1);                       // 22 working days, minimum wage 240
constexpr int s_employee = 2;                             // "Служител", labour category 3

struct Expected
{
    const char *column;
    qint64 stotinki;
};

class RowComputationExample : public PayrollRowFixture
{
protected:
    // Computes and posts a row of a June 2011 employee with the columns.
    int computeRow(const QVariantMap &columns)
    {
        addWeekdayMonth(2011, 6);
        QVariantMap values{{QStringLiteral("EGN"), s_validEgn}, {QStringLiteral("Vid"), s_employee},
                           {QStringLiteral("OtrDni"), 22}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            values.insert(it.key(), it.value());
        const int id = addRow(s_june2011, values);
        auto row = openRow(id);
        op().CalcVedomRow(*row, true);
        row->post();
        return id;
    }

    // Every column equals its amount to the stotinka, with nothing below it.
    void expectStored(int id, const std::vector<Expected> &expected)
    {
        for (const Expected &e : expected) {
            SCOPED_TRACE(e.column);
            const QVariant value = column(id, QString::fromLatin1(e.column));
            ASSERT_FALSE(value.isNull());
            const long double scaled = static_cast<long double>(value.toDouble()) * 100;
            EXPECT_EQ(std::llround(scaled), e.stotinki);
            EXPECT_NEAR(static_cast<double>(scaled - std::llround(scaled)), 0.0, 1e-6);
        }
    }
};

TEST_F(RowComputationExample, AFullMonthFromTheAgreedWageToTheNetPay)
{
    const int id = computeRow({{QStringLiteral("Vuznagr"), 1000.0}, {QStringLiteral("Klas_Proc"), 5.0}});

    // Days: 22 worked of 22 working days, 8 hours a day.
    //   OtrChasa      = 8 x 22                                   = 176
    //   BrDniNepl     = 22 - 22                                  = 0
    //   BrDniStaz     = 22
    // Gross:
    //   OsnZap        = 1000 x 22 / 22 x 8 / 8                   = 1000.00
    //   Klas          = 5 % of the minimum wage 240 x 22 / 22    =   12.00
    //   Vsitschko     = 1000.00 + 12.00 (no leave, sick pay, supplements) = 1012.00
    //   Obschto = Obezs = ObezsRL = 0 (no benefits); Vsitschko2 = 1012.00
    // Insurable income: 1012.00 lies between the 2011 minimum (240) and maximum (2000),
    //   so OblDohod = OblZaSocOs = OblZaZOV = OblZaDZPO = 1012.00.
    // Employee's contributions of 2011, labour category 3, born after 1959:
    //   SocOs   = 1012.00 x 7.5 % = 75.90
    //   DopPens = 1012.00 x 2.2 % = 22.264  -> 22.26
    //   Zov1    = 1012.00 x 3.2 % = 32.384  -> 32.38
    //   PKB = 0 (that fund ended in 2001), ZOV_NeplSluz = 0 (no unpaid leave)
    // Tax, 10 % flat in 2011:
    //   OblZaDOD_Full = 1012.00 - (75.90 + 32.38 + 22.26)  = 881.46 = OblZaDOD
    //   DODprediIzr   = 881.46 x 10 % = 88.146 -> 88.15 = DOD (no equalisation)
    // Net:
    //   VsiUdrujki = 75.90 + 32.38 + 88.15 + 22.26            = 218.69
    //   ChistaSuma = Neto = 1012.00 - 218.69                   = 793.31, BankPaySuma 0
    expectStored(id, {{"OsnZap", 100000},       {"Klas", 1200},          {"PlatOtp_Suma", 0},
                      {"BolnRL", 0},            {"Udr_S_DOD", 0},        {"Udr_Bez_DOD", 0},
                      {"Vsitschko", 101200},    {"NormPrizRazh", 0},     {"Obezs", 0},
                      {"Obschto", 0},           {"ObezsRL", 0},          {"Vsitschko2", 101200},
                      {"OblDohod", 101200},     {"OblZaSocOs", 101200},  {"OblZaZOV", 101200},
                      {"OblZaDZPO", 101200},    {"SocOs", 7590},         {"DopPens", 2226},
                      {"Zov1", 3238},           {"ZOV_NeplSluz", 0},     {"PKB", 0},
                      {"OblZaDOD_Full", 88146}, {"OblZaDOD", 88146},     {"DODprediIzr", 8815},
                      {"DOD", 8815},            {"VsiUdrujki", 21869},   {"ChistaSuma", 79331},
                      {"Neto", 79331},          {"BankPaySuma", 0}});
    EXPECT_EQ(column(id, QStringLiteral("OtrChasa")).toInt(), 176);
    EXPECT_EQ(column(id, QStringLiteral("Chasa")).toInt(), 8);
    EXPECT_EQ(column(id, QStringLiteral("BrDniNepl")).toInt(), 0);
    EXPECT_EQ(column(id, QStringLiteral("BrDniStaz")).toInt(), 22);
    EXPECT_TRUE(sink.messages().empty());
}

// A half stotinka goes up, away from zero, where rounding to the even stotinka would
// go down.
TEST_F(RowComputationExample, AContributionOnAHalfStotinkaRoundsAwayFromZero)
{
    const int id = computeRow({{QStringLiteral("Vuznagr"), 1000.60}});

    //   OsnZap = Vsitschko = every insurable income             = 1000.60
    //   SocOs   = 1000.60 x 7.5 % = 75.045  -> 75.05 (not 75.04)
    //   DopPens = 1000.60 x 2.2 % = 22.0132 -> 22.01
    //   Zov1    = 1000.60 x 3.2 % = 32.0192 -> 32.02
    //   OblZaDOD = 1000.60 - (75.05 + 32.02 + 22.01)            = 871.52
    //   DOD     = 871.52 x 10 % = 87.152 -> 87.15
    //   VsiUdrujki = 75.05 + 32.02 + 22.01 + 87.15              = 216.23
    //   ChistaSuma = 1000.60 - 216.23                           = 784.37
    expectStored(id, {{"Vsitschko", 100060}, {"OblZaSocOs", 100060}, {"SocOs", 7505},
                      {"DopPens", 2201},     {"Zov1", 3202},         {"OblZaDOD", 87152},
                      {"DOD", 8715},         {"VsiUdrujki", 21623},  {"ChistaSuma", 78437}});
}

TEST_F(RowComputationExample, TheTaxOnAHalfStotinkaRoundsAwayFromZero)
{
    const int id = computeRow({{QStringLiteral("Vuznagr"), 1000.05}});

    //   Vsitschko = 1000.05
    //   SocOs   = 1000.05 x 7.5 % = 75.00375 -> 75.00
    //   DopPens = 1000.05 x 2.2 % = 22.0011  -> 22.00
    //   Zov1    = 1000.05 x 3.2 % = 32.0016  -> 32.00
    //   OblZaDOD = 1000.05 - 129.00                              = 871.05
    //   DOD     = 871.05 x 10 % = 87.105 -> 87.11 (not 87.10)
    //   VsiUdrujki = 75.00 + 32.00 + 22.00 + 87.11               = 216.11
    //   ChistaSuma = 1000.05 - 216.11                            = 783.94
    expectStored(id, {{"Vsitschko", 100005}, {"SocOs", 7500},       {"DopPens", 2200},
                      {"Zov1", 3200},        {"OblZaDOD", 87105},   {"DODprediIzr", 8711},
                      {"DOD", 8711},         {"VsiUdrujki", 21611}, {"ChistaSuma", 78394}});
}

} // namespace
