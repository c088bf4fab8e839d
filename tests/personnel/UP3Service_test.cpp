// The UP-3 service derived from the payroll: months with labour-contract rows, the
// totals as the service count counts them, and the refusals.

#include <gtest/gtest.h>

#include "EQdException.h"
#include "OperatorFixture.h"
#include "PayrollRowBuilder.h"
#include "QStringPrinter.h"
#include "UP3Service.h"

namespace {

const QString egn = QStringLiteral("7501011232");

class UP3Test : public OperatorFixture
{
protected:
    void addRow(int mesec, int nomer, int otrDni, double staz, int vid = 2, int chasa = 8)
    {
        PayrollRowBuilder(QDate(2009, mesec, 1), nomer)
            .egn(egn)
            .vid(vid)
            .otrDni(otrDni)
            .chasa(chasa)
            .set(QStringLiteral("BrDniStaz"), staz)
            .set(QStringLiteral("dlujnost"), QStringLiteral("Работник %1").arg(mesec))
            .store(db());
    }
};

// January full; two rows in March (the second part-time); no row in February; an
// owner's row in April that is not a labour contract.
TEST_F(UP3Test, TheMonthsWithLabourContractRowsAndTheirService)
{
    addRow(1, 1, 21, 21);
    addRow(3, 1, 10, 10);
    addRow(3, 2, 12, 6.5, 2, 4);
    addRow(4, 3, 22, 0, 1);
    const TUP3Service s = DeriveUP3(db(), op(), egn, QDate(2009, 1, 20), QDate(2009, 4, 3));
    EXPECT_EQ(s.BegPeriod, QDate(2009, 1, 1));
    EXPECT_EQ(s.EndPeriod, QDate(2009, 4, 30));
    const QList<TUP3Month> expected{{QDate(2009, 1, 1), 21, 21}, {QDate(2009, 3, 1), 22, 16.5}};
    EXPECT_EQ(s.Months, expected);
    EXPECT_EQ(s.OtrDni, 43);
    EXPECT_DOUBLE_EQ(s.BrDniStaz, 37.5);
    // 37.5 days: a month and 16.5 days, 17 whole days rounded half away.
    EXPECT_EQ(s.gg, 0);
    EXPECT_EQ(s.mm, 1);
    EXPECT_EQ(s.dd, 17);
    EXPECT_EQ(s.dlujnost, QStringLiteral("Работник 3"));
    EXPECT_EQ(s.Chasa, 4);
}

TEST_F(UP3Test, BadInputIsRefusedWithItsMessage)
{
    addRow(1, 1, 21, 21);
    struct Case {
        const char *name;
        QString egn;
        QDate beg, end;
        const char *message;
    };
    const Case cases[] = {
        {"ends_before_it_begins", egn, {2009, 2, 1}, {2009, 1, 31}, "Краят на периода е преди началото му."},
        {"without_rows", egn, {2009, 5, 1}, {2009, 12, 1}, "Няма данни за лицето за периода."},
        {"bad_egn", QStringLiteral("7501011233"), {2009, 1, 1}, {2009, 2, 1}, "Невалидно ЕГН: 7501011233"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DeriveUP3(db(), op(), c.egn, c.beg, c.end);
            ADD_FAILURE() << "no error";
        } catch (const EQdException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

} // namespace
