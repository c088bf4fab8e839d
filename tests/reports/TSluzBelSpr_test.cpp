// The employee's annual income certificate: the year's employee rows of the person
// summed (two rows in one month), other years and owner rows left out, the annual
// equalisation shown only where applied, and a year without rows refused.

#include <gtest/gtest.h>

#include "EQdException.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TQdVariantHash.h"
#include "TSluzBelSpr.h"
#include "VedomostFixture.h"

namespace {

// Every row added gets this same number, so only the year and the kind of row decide what the
// certificate sums.
const QString egn = QStringLiteral("7501011232");

class SluzBelSpr : public VedomostFixture
{
protected:
    void SetUp() override
    {
        VedomostFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the code below would go on with a fixture that is half built.
        if (HasFatalFailure())
            return;
        // The operator has to be in place before engine() is called, since that takes it from
        // dataMod.
        dataMod->SetOperator(std::make_unique<TDolmOperator>(
            dataMod->Db(), [] { return TFirmCaptions{QStringLiteral("Фирма"), QStringLiteral("Град")}; }));
        TFirmaInfo info;
        info.Bulstat = QStringLiteral("121212123");
        info.DanGrad = QStringLiteral("София");
        info.Adres = QStringLiteral("бул. Витоша 10");
        engine().SaveFirmaInfo(info);
    }

    // The other amounts are fixed shares of the gross, so each expected total follows from the sum
    // of gross alone.
    void add(const QDate &month, int nomer, int vid, double gross, const QVariantMap &more = {})
    {
        QVariantMap columns = vals({{"Vsitschko", gross}, {"OblZaDOD", gross * 0.8}, {"SocOs", gross * 0.1},
                                    {"DopPens", gross * 0.02}, {"Zov1", gross * 0.03}, {"DOD", gross * 0.08}});
        // Columns passed in `more` replace the default of the same name.
        columns.insert(more);
        addRow(month, nomer, QStringLiteral("Мария Колева"), egn, vid, columns);
    }

    QString generate(int godina)
    {
        TQdVariantHash params;
        params.SetInteger(QStringLiteral("godina"), godina);
        params.SetString(QStringLiteral("EGN"), egn);
        TSluzBelSpr report({db(), engine(), {QStringLiteral("Фирма"), QStringLiteral("Град")}});
        return report.GenerateSpr(params);
    }

    TDolmOperator &engine() { return DolmOperatorOf(dataMod->Operator()); }
};

// The rows that count are those of kind 2 in 2010: 1000 + 500 + 1200 = 2700. The shares follow: 80
// percent is 2160, 10 percent 270, 2 percent 54, 3 percent 81 and 8 percent 216. Had the owner's
// row or the one of 2011 slipped in, every total would differ.
TEST_F(SluzBelSpr, SumsThePersonsEmployeeRowsOfTheYear)
{
    add({2010, 1, 1}, 1, 2, 1000);
    add({2010, 1, 1}, 2, 2, 500);       // a second contract in January
    // The flag and the amount go together; the row of 2011 has neither, which is why its
    // certificate lacks the line.
    add({2010, 12, 1}, 1, 2, 1200, vals({{"ImaIzravn", 1}, {"Izravn", -12.34}}));
    add({2010, 6, 1}, 3, 1, 9000);      // an owner's row
    add({2011, 1, 1}, 1, 2, 7000);      // another year
    const QString html = generate(2010);
    for (const char *line : {"Платец на дохода:</b> Фирма - Град<br>",
                             "ЕИК/БУЛСТАТ: 121212123",
                             "Издава се на Мария Колева, ЕГН 7501011232, в уверение на това, че през 2010г.",
                             "<p>1. Брутен доход: 2700.00 лв.</p>",
                             "<p>2. Облагаем доход: 2160.00 лв.</p>",
                             "държавно обществено осигуряване 270.00 лв., допълнително задължително пенсионно "
                             "осигуряване 54.00 лв., здравно осигуряване 81.00 лв.",
                             "<p>4. Удържан данък върху доходите: 216.00 лв.</p>",
                             "<p>В т.ч. при годишното изравняване на данъка: -12.34 лв.</p>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(line))) << line << "\n" << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<!--")));
    // Without the equalisation the line is left out.
    EXPECT_FALSE(generate(2011).contains(QStringLiteral("изравняване")));
}

// The person does have a row in 2010, but of kind 1. Such a row is not enough for a certificate,
// so the report raises an error instead of printing zeros.
TEST_F(SluzBelSpr, AYearWithoutRowsIsRefused)
{
    add({2010, 6, 1}, 3, 1, 9000);
    try {
        generate(2010);
        FAIL() << "no error";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Няма данни за лицето през 2010 г."));
    }
}

} // namespace
