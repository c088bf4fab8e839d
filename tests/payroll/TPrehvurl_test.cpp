#include <QDate>

#include <gtest/gtest.h>

#include "MessageSink.h"
#include "PrehvurlFixture.h"
#include "RecordingWaitingForm.h"
#include "TPrehvurl.h"

namespace {

using Kind = RecordingMessageSink::Kind;

class PrehvurlTest : public PrehvurlFixture
{
protected:
    // A run from March into the months given, with the clash rule.
    TPrehvurl run(const QDate &first, const QDate &last, int copyWay = 2)
    {
        TPrehvurl p;
        p.SetFromMesec(march);
        p.SetToMesecBeg(first);
        p.SetToMesecEnd(last);
        p.SetCopyWay(copyWay);
        return p;
    }
};

TEST_F(PrehvurlTest, SettingsStartWithBothCopyFlagsAndEverythingElseEmpty)
{
    const TPrehvurl p;
    EXPECT_TRUE(p.Settings().CopySluz);
    EXPECT_TRUE(p.Settings().CopySobst);
    EXPECT_EQ(p.Settings().CopyWay, 0);
    EXPECT_TRUE(p.Settings().EGN.isEmpty());
    EXPECT_FALSE(p.Settings().FromMesec.isValid());
    EXPECT_FALSE(p.Settings().ToMesecBeg.isValid());
    EXPECT_FALSE(p.Settings().ToMesecEnd.isValid());
    EXPECT_EQ(p.Settings().DecaTable, nullptr);
    EXPECT_EQ(p.Settings().VedomDataset, nullptr);
    EXPECT_EQ(TPrehvurl::SobstColumns().size(), 22);
    EXPECT_EQ(TPrehvurl::SluzColumns().size(), 44);
}

TEST_F(PrehvurlTest, CopiesAnEmployeeIntoTheNextMonthComputedWithItsDaysAndFamily)
{
    storeRow(march, 3, egnA,
             vals({{"dlujnost", QStringLiteral("Готвач")}, {"Klas_CurGodini", 2}, {"Klas_CurMeseci", 11},
                   {"Klas_CurDni", 20.5}, {"Klas_Proc", 0.6}, {"DOD", 55.5}, {"Izravn", 7}}));
    storeFamilyMember(march, egnA);

    TPrehvurl p = run(april, april);
    EXPECT_TRUE(p.Execute());

    EXPECT_EQ(monthRows(april), QStringList{egnA + QStringLiteral("#3")});
    EXPECT_EQ(value(april, egnA, QStringLiteral("dlujnost")).toString(), QStringLiteral("Готвач"));
    EXPECT_EQ(value(april, egnA, QStringLiteral("OtrDni")).toInt(), 21) << "April 2011 has 21 working days";
    EXPECT_EQ(value(april, egnA, QStringLiteral("BrDniStaz")).toDouble(), 21);
    EXPECT_FALSE(value(april, egnA, QStringLiteral("OsnZap")).isNull()) << "computed";
    EXPECT_EQ(value(april, egnA, QStringLiteral("Izravn")).toDouble(), 0) << "not copied";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmDeca where Godina_mesec=? and Sluj_EGN=? and Rez4=1"),
                     {MonthKey(april), egnA})
                  .toInt(),
              1);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PrehvurlTest, NothingToCopyGivesFalse)
{
    TPrehvurl p = run(april, april);
    EXPECT_FALSE(p.Execute());
    p.SetCopySluz(false);
    p.SetCopySobst(false);
    storeRow(march, 1, egnA);
    EXPECT_FALSE(p.Execute());
    EXPECT_TRUE(monthRows(april).isEmpty());
}

} // namespace
