#include <QDate>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "Currency.h"
#include "DayBits.h"
#include "EQdException.h"
#include "PrintSobstVedomost.h"
#include "SobstVedomostLayout.h"
#include "SobstVedomostReader.h"
#include "TDolmOperator.h"
#include "TVedomostWriter.h"
#include "VedomostFixture.h"

namespace {

// Valid personal numbers of owners born in 1975, 1958 and 1980, and of an employee.
const QString egnOwnerA = QStringLiteral("7501011232");
const QString egnOwnerB = QStringLiteral("5801011230");
const QString egnOwnerC = QStringLiteral("8002022345");
const QString egnEmployee = QStringLiteral("6912123456");

// The full payroll sheet of June 2009 with the self-insured part installed as the
// program installs it. One employee row; owners are added by each test.
class SobstVedomost : public VedomostFixture
{
protected:
    void SetUp() override
    {
        VedomostFixture::SetUp();
        if (HasFatalFailure())
            return;
        SetPrintSobstVedomost([this](TVedomostWriter &writer, int godina, int mesec) {
            PrintSobstVedomost(db(), DolmOperatorOf(dataMod->Operator()), writer, godina, mesec);
        });
        // June 2009 with its working days Monday to Friday.
        db().exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "values (?, 30, 0, 240.0, 1, ?)"),
                  {MonthKey(june), qint64(DefaultWorkDayBits(june))});
        addRow(june, 1, QStringLiteral("Петър Колев"), egnEmployee, 2,
               vals({{"OtrDni", 22}, {"OsnZap", 800.0}, {"Vsitschko2", 800.0}, {"ChistaSuma", 700.0}}));
    }

    // An owner row of the month, flagged Chlen114 unless told otherwise.
    void addOwner(int nomer, const QString &iniciali, const QString &familia, const QString &egn,
                  const QVariantMap &columns)
    {
        QVariantMap all = vals({{"Chlen114", 1}, {"Iniciali", iniciali}, {"Familia", familia}});
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            all.insert(it.key(), it.value());
        PayrollRowBuilder(june, nomer)
            .ownersSheet(true)
            .ime(iniciali + QLatin1Char(' ') + familia)
            .egn(egn)
            .vid(1)
            .set(all)
            .store(db());
    }

    // The lines of the sheet from the self-insured title to its last line.
    QStringList sobstPart() const
    {
        const QStringList lines =
            Cp1251::toUnicode(window.showings().front().textBytes).split(QStringLiteral("\r\n"));
        qsizetype from = -1;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).trimmed() == QStringLiteral("С А М О О С И Г У Р Я В А Щ И   С Е"))
                from = i;
        if (from < 0)
            return {};
        qsizetype to = from;
        int equals = 0;
        while (to + 1 < lines.size() && equals < 2)
            if (lines.at(++to).startsWith(QLatin1Char('=')))
                ++equals;
        return lines.mid(from, to - from + 1);
    }

    const QDate june{2009, 6, 1};
};

TEST_F(SobstVedomost, OwnersOfTheMonthInTheFullSheet)
{
    // A: born after 1959, full insurance, sick days (health insurance on them in the
    // sick-pay line), the tax; B: born before 1960, no Nov, so no tax cells; C: not a
    // member under art. 114, so neither shown nor counted (its maternity benefit
    // shows no column).
    addOwner(2, QStringLiteral("ИП"), QStringLiteral("Иванов"), egnOwnerA,
             vals({{"OsnZap", 420.0}, {"CustOsnZap", 1}, {"Nov", 1}, {"OblZaDOD", 380.5}, {"DOD", 38.05}, {"BolnDni", 3},
                   {"Boln", 45.555}}));
    addOwner(1, QStringLiteral("МГ"), QStringLiteral("Стоянова-Димитрова-Петканова"), egnOwnerB,
             vals({{"OsnZap", 1000.0}, {"CustOsnZap", 2}, {"OblZaDOD", 900.0}, {"DOD", 90.0}}));
    addOwner(3, QStringLiteral("ГС"), QStringLiteral("Колев"), egnOwnerC,
             vals({{"Chlen114", 0}, {"OsnZap", 700.0}, {"MalkoDete", 100.0}, {"BrDniDete", 5}}));
    printSheet(2009, 6, 1, false, false, true, {});
    expectGolden(QStringLiteral("vedomost_full_sobst.txt"), shownText());

    // After the part the obligations hold the last owner's lines only.
    EXPECT_EQ(scalar(QStringLiteral("select count(distinct Text) from dolmSobst where Godina_Mesec='2009-06-01' "
                                    "and Text like '%самоосиг%'"))
                  .toInt(),
              1);
}

TEST_F(SobstVedomost, AMonthWithoutSelfInsuredOwnersWritesZeroTotals)
{
    addOwner(1, QStringLiteral("ГС"), QStringLiteral("Колев"), egnOwnerC, vals({{"Chlen114", 0}, {"OsnZap", 700.0}}));
    printSheet(2009, 6, 1, false, false, true, {});
    const QStringList part = sobstPart();
    ASSERT_EQ(part.size(), 7) << part.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(part.at(1), QString(102, QLatin1Char('-')));
    EXPECT_EQ(part.at(2).size(), 102);
    EXPECT_EQ(part.at(4), QString(102, QLatin1Char('=')));
    EXPECT_EQ(part.at(5), QString(42, QLatin1Char(' '))
                              + QStringLiteral("      0.00   0.00   0.00   0.00      0.00     0.00      0.00"));
}

// The benefit columns a month's owners show: each column whose total is not 0, at
// the larger of its caption's length + 2 and 8.
TEST(SobstVedomostLayout, ShowsTheColumnsWithATotalAtTheirWidth)
{
    TSobstVedomRow a;
    a.Iniciali = QStringLiteral("ИП");
    a.Familia = QStringLiteral("Иванов");
    a.EGN = egnOwnerA;
    a.Values = {0, 0.0, 0.0, 0, 0.0, 4, 12.5};
    a.Cells = QList<Currency>(4);
    TSobstVedomRow b = a;
    b.Values = {0, 0.0, 0.0, 0, 0.0, -4, 0.004};
    const QStringList lines = LayoutSobstVedomost({a, b});
    // "Майчинство дни" (its total is 0) stays out; "Майчинство" shows in 12.
    const int width = 102 + 12 + 1;
    EXPECT_EQ(lines.at(2).size(), width);
    EXPECT_TRUE(lines.at(3).endsWith(QStringLiteral("ЗОВ болн. Майчинство  Обл.доход    ДОД   ")))
        << lines.at(3).toStdString();
    EXPECT_TRUE(lines.at(5).contains(QStringLiteral("     0.00       12.50      0.00      0.00")))
        << lines.at(5).toStdString();
    EXPECT_TRUE(lines.at(8).contains(QStringLiteral("      12.50      0.00      0.00"))) << lines.at(8).toStdString();
}

class SobstCells : public VedomostFixture
{
protected:
    void addLine(const QDate &month, const QString &paragraph, double suma)
    {
        db().exec(QStringLiteral("insert into dolmSobst (Godina_Mesec, Nomer, Paragraph, Suma) values (?, 1, ?, ?)"),
                  {MonthKey(month), paragraph, suma});
    }
};

TEST_F(SobstCells, EachCellTakesTheLastLineOfItsCodes)
{
    const QDate june(2011, 6, 1);
    addLine(june, QStringLiteral("550401"), 10.0);
    addLine(june, QStringLiteral("580123"), 7.0);
    addLine(june, QStringLiteral("550402"), 12.5);
    addLine(june, QStringLiteral("560101"), 3.25);
    addLine(june, QStringLiteral("560102"), 99.0);
    addLine(QDate(2011, 5, 1), QStringLiteral("560402"), 99.0);
    const QList<Currency> cells = ReadSobstCells(db(), 2011, 6);
    EXPECT_EQ(cells, (QList<Currency>{Currency::fromStorage(12.5), Currency::fromStorage(7.0), Currency(),
                                      Currency::fromStorage(3.25)}));
}

TEST_F(SobstVedomost, AFailedObligationsBuildLeavesTheReport)
{
    addOwner(1, QStringLiteral("ИП"), QStringLiteral("Иванов"), egnOwnerA, vals({{"OsnZap", 420.0}}));
    db().exec(QStringLiteral("create trigger fail_line before insert on dolmSobst "
                             "begin select raise(abort, 'injected failure'); end"));
    try {
        printSheet(2009, 6, 1, false, false, true, {});
        ADD_FAILURE() << "no error";
    } catch (const EQdException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("injected failure"))) << e.message().toStdString();
    }
    EXPECT_TRUE(window.showings().empty());
}

} // namespace
