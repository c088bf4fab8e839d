// The lookups a month's recalculation reads once per run: a change the clerk makes
// between two runs on the same engine is seen by the second run, and a run computes
// what the engine computed with a lookup per row.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DayBits.h"
#include "RecalcMonthsFixture.h"
#include "TPrehvurl.h"
#include "TDolmOperator.h"
#include "TRecalcLookups.h"

namespace {

const QDate s_june(2011, 6, 1); // 22 working days
const QString s_egnA = QStringLiteral("7501011232");
const QString s_egnB = QStringLiteral("8002021239");

class RecalcLookupsTest : public RecalcMonthsFixture
{
protected:
    int employeeRow(const QString &egn, const QVariantMap &columns)
    {
        return RecalcMonthsFixture::employeeRow(s_june, egn, columns);
    }

    // June 2011: A works 21 of the 22 days; B works 18 and has a deduction that is
    // not taxed.
    void buildMonth()
    {
        addWeekdayMonth(2011, 6);
        employeeRow(s_egnA, cols({{"OtrDni", 21}, {"Vuznagr", 1000.0}}));
        const int b = employeeRow(s_egnB, cols({{"OtrDni", 18}, {"Vuznagr", 800.0}}));
        db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid, Udrujka, "
                                 "Obl_S_DOD, Li4Udrujka) values ('Запор', 'Запор', 'Запор', 5, 1, 0, 0)"));
        const int deductionKind = scalar(QStringLiteral("select last_insert_rowid()")).toInt();
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, VedomID) "
                                 "values (?, ?, ?, 0, 50, ?)"),
                  {s_june.toString(Qt::ISODate), s_egnB, deductionKind, b});
    }

    QList<QVariantList> stored() { return RecalcMonthsFixture::stored(s_june); }
};

struct ChangeCase
{
    const char *name;
    std::function<void(FolderDb, TDolmOperator &)> change;
};

// A civil servant pays no employee contributions.
const ChangeCase s_categoryChange{"category", [](FolderDb db, TDolmOperator &) {
                                      db.exec(QStringLiteral("update dolmCat set Flags=1 where ID=?"),
                                              {RecalcMonthsFixture::s_employee});
                                  }};

// The day (counted from 1) of the month is no working day any more, written as the
// month screen does, dropping the engine's month cache.
ChangeCase workingDayDropped(const QDate &Month, int Day)
{
    return ChangeCase{"working_days", [Month, Day](FolderDb db, TDolmOperator &engine) {
                          const TDayBits bits = DefaultWorkDayBits(Month) & ~(TDayBits(1) << (Day - 1));
                          db.exec(QStringLiteral("update dolmExt set RabDniBits=?, BrDni=BrDni-1 where Godina_Mesec=?"),
                                  {static_cast<qint64>(bits), Month.toString(Qt::ISODate)});
                          engine.DropMesecCache();
                      }};
}

class RecalcLookupsChange : public RecalcLookupsTest, public testing::WithParamInterface<ChangeCase>
{
};

// The second run on the same engine stores what a new engine stores from the changed
// data, and that differs from the first run's result.
TEST_P(RecalcLookupsChange, TheNextRunOnTheSameEngineSeesIt)
{
    buildMonth();
    op().RecalcMonths(0, s_june);
    const QList<QVariantList> before = stored();

    GetParam().change(db(), op());
    op().RecalcMonths(0, s_june);
    const QList<QVariantList> after = stored();
    EXPECT_NE(after, before);

    TDolmOperator fresh(db());
    fresh.RecalcMonths(0, s_june);
    EXPECT_EQ(stored(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecalcLookupsChange,
    testing::Values(
        s_categoryChange,
        // The 30th is no working day any more: A has no unpaid day left.
        workingDayDropped(s_june, 30),
        // A child of B whose maternity leave starts on Monday 27 June.
        ChangeCase{"child",
                   [](FolderDb db, TDolmOperator &) {
                       db.exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, V_Otpuska_Ot, V_Otpuska_Do, "
                                              "DeteNomer, Rez4) values (?, '2011-07-20', '2011-06-27', "
                                              "'2011-12-31', 1, 0)"),
                               {s_egnB});
                   }},
        // The deduction's kind becomes a personal deduction and is taxed.
        ChangeCase{"benefit_kind",
                   [](FolderDb db, TDolmOperator &) {
                       db.exec(QStringLiteral("update dolmObezVid set Li4Udrujka=1, Obl_S_DOD=1 where Ime='Запор'"));
                   }}),
    [](const auto &info) { return std::string(info.param.name); });

// A carry-over recomputes the rows it copies with the lookups of its own run: the next
// carry-over on the same engine sees a change made in between, as a new engine does.
class CarryOverLookupsChange : public RecalcLookupsTest, public testing::WithParamInterface<ChangeCase>
{
protected:
    // June carried into July, replacing July's rows; July's rows without their IDs,
    // which every carry-over gives anew.
    QList<QVariantList> carryIntoJuly(TDolmOperator &engine)
    {
        const QDate july = s_june.addMonths(1);
        TPrehvurl carry(db(), engine);
        carry.SetFromMesec(s_june);
        carry.SetToMesecBeg(july);
        carry.SetToMesecEnd(july);
        carry.SetCopyWay(3);
        EXPECT_TRUE(carry.Execute());
        DataSet rows(db());
        rows.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("Godina_Mesec=? and nomer>0"),
                          {july.toString(Qt::ISODate)}, QStringLiteral("EGN"));
        rows.open();
        QList<QVariantList> all;
        for (rows.first(); !rows.eof(); rows.next()) {
            QVariantList values;
            for (int i = 0; i < rows.fieldCount(); ++i)
                if (rows.field(i).fieldName().compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
                    values << rows.field(i).value();
            all << values;
        }
        return all;
    }
};

TEST_P(CarryOverLookupsChange, TheNextCarryOverOnTheSameEngineSeesIt)
{
    buildMonth();
    addWeekdayMonth(2011, 7);
    const QList<QVariantList> before = carryIntoJuly(op());
    ASSERT_EQ(before.size(), 2);

    GetParam().change(db(), op());
    const QList<QVariantList> after = carryIntoJuly(op());
    EXPECT_NE(after, before);

    TDolmOperator fresh(db());
    EXPECT_EQ(carryIntoJuly(fresh), after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CarryOverLookupsChange,
    testing::Values(s_categoryChange, workingDayDropped(s_june.addMonths(1), 29)),
    [](const auto &info) { return std::string(info.param.name); });

// The file cards a run writes: a missing card is made, a person with two rows keeps
// the address of the later one, and an unchanged card stays as it was.
TEST_F(RecalcLookupsTest, TheFileCardsHoldTheAddressOfEachPersonsLastRow)
{
    addWeekdayMonth(2011, 6);
    const QString egnC = QStringLiteral("8503154569");
    employeeRow(s_egnA, cols({{"OtrDni", 22}, {"Vuznagr", 1000.0}, {"Naseleno", QStringLiteral("София")},
                              {"Adres", QStringLiteral("ул. Първа 1")}, {"PostCode", 1000}}));
    employeeRow(s_egnA, cols({{"OtrDni", 22}, {"Chasa", 4}, {"Vuznagr", 600.0}, {"Naseleno", QStringLiteral("Варна")},
                              {"Oblast", QStringLiteral("Варна")}, {"PostCode", 9000}}));
    employeeRow(s_egnB, cols({{"OtrDni", 22}, {"Vuznagr", 800.0}}));
    employeeRow(egnC, cols({{"OtrDni", 22}, {"Vuznagr", 900.0}, {"Adres", QStringLiteral("ул. Трета 3")},
                            {"PostCode", 4000}}));
    db().exec(QStringLiteral("insert into dolmDosie (EGN, sluj_grad, sluj_adres, sluj_PCode) values (?, ?, ?, ?)"),
              {s_egnA, QStringLiteral("Русе"), QStringLiteral("ул. Стара"), QStringLiteral("7000")});
    db().exec(QStringLiteral("insert into dolmDosie (EGN, sluj_adres, sluj_PCode) values (?, ?, ?)"),
              {egnC, QStringLiteral("ул. Трета 3"), QStringLiteral("4000")});

    op().RecalcMonths(0, s_june);

    // The number of cards of the person, then the address columns ("-" for null).
    const auto card = [this](const QString &egn) {
        QStringList values;
        for (const char *name : {"count(*)", "sluj_grad", "sluj_adres", "sluj_oblast", "sluj_PCode"}) {
            const QVariant value =
                scalar(QStringLiteral("select %1 from dolmDosie where EGN=?").arg(QLatin1String(name)), {egn});
            values << (value.isNull() ? QStringLiteral("-") : value.toString());
        }
        return values.join(QLatin1Char('|'));
    };
    EXPECT_EQ(card(s_egnA), QStringLiteral("1|Варна|-|Варна|9000"));
    EXPECT_EQ(card(s_egnB), QStringLiteral("1|-|-|-|0"));
    EXPECT_EQ(card(egnC), QStringLiteral("1|-|ул. Трета 3|-|4000"));
    // A second run leaves every card and row as they are.
    const QList<QVariantList> rows = stored();
    op().RecalcMonths(0, s_june);
    EXPECT_EQ(card(s_egnA), QStringLiteral("1|Варна|-|Варна|9000"));
    EXPECT_EQ(card(egnC), QStringLiteral("1|-|ул. Трета 3|-|4000"));
    EXPECT_EQ(stored(), rows);
}

// Outside a run every lookup reads the database; a run's lookups are the engine's only
// while the run lasts, and a run started inside another leaves the outer one in place.
TEST_F(RecalcLookupsTest, ARunOwnsTheKindsOnlyWhileItLasts)
{
    EXPECT_EQ(op().RunVidCache(), nullptr);
    {
        const TRecalcLookups outer(op());
        TObezVidCache *kinds = op().RunVidCache();
        ASSERT_NE(kinds, nullptr);
        {
            const TRecalcLookups inner(op());
            EXPECT_EQ(op().RunVidCache(), kinds);
        }
        EXPECT_EQ(op().RunVidCache(), kinds);
    }
    EXPECT_EQ(op().RunVidCache(), nullptr);
}

} // namespace
