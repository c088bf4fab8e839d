// The main window with the program's carry-over: an empty month opened is filled
// from the previous one, and a run that fails leaves the month as it was.

#include <QApplication>

#include <gtest/gtest.h>

#include "FakeCabArchiver.h"
#include "IMainFormView.h"
#include "PayrollMonthsFixture.h"
#include "TMainForm.h"
#include "TMonthCarryOver.h"

namespace {

// Works on the payroll months fixture and builds the window itself, because the carry-over must be
// attached before the first month is opened.
class MainFormCarryOverTest : public PayrollMonthsFixture
{
protected:
    const QDate july{2011, 7, 1};

    void SetUp() override
    {
        PayrollMonthsFixture::SetUp();
        // A fatal failure in the base set-up returns from that method alone. Without this check
        // the rows would be stored into a fixture that is only half built.
        if (HasFatalFailure())
            return;
        // Two ordinary rows and one owner (Vid 1, IsSobst 1). The owner is what tells the stored
        // month from the sheet: three rows stored, two shown.
        storeRow(june, 1, egnA);
        storeRow(june, 2, egnB);
        storeRow(june, 1, egnC, {{QStringLiteral("Vid"), 1}, {QStringLiteral("IsSobst"), 1}});
    }

    void TearDown() override
    {
        // The global pointer is cleared before the window is destroyed, and the window goes before
        // the base fixture takes down the data it uses.
        SetMainForm(nullptr);
        form.reset();
        PayrollMonthsFixture::TearDown();
    }

    void showJune()
    {
        // The window gets a fixed "today", so the tests do not depend on the day they run.
        form = std::make_unique<TMainForm>([] { return QDate(2024, 9, 16); });
        SetMainForm(form.get());
        form->SetCarryOver(&carryOver);
        form->resize(1200, 700);
        form->show();
        QApplication::processEvents();
        // Year and month are set before entry starts, so the first sheet opened is June 2011,
        // which has rows and needs no filling. Messages up to this point are dropped.
        form->SetYear(2011);
        form->SetMonth(6);
        form->StartEntry();
        QApplication::processEvents();
        sink.clear();
    }

    QString table(const char *name) const
    {
        // Writes the whole table as text, fields joined by "|" and rows by line ends, so a row of
        // 1, empty and 3 reads "1||3". Two such texts differ as soon as one value, row or position
        // does.
        QStringList rows;
        DataSet all;
        all.setDatabase(db());
        all.setTableName(QString::fromLatin1(name));
        all.open();
        for (all.first(); !all.eof(); all.next()) {
            QStringList values;
            for (int i = 0; i < all.fieldCount(); ++i)
                values << all.field(i).asString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }

    // Closing the window archives through the fake, never through gcab.
    FakeCabArchiver archiver;
    // Declared before the window, so it is destroyed after it; the window holds a pointer to it.
    TMonthCarryOver carryOver;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormCarryOverTest, AnEmptyMonthIsFilledFromThePreviousOneThroughTheSheet)
{
    showJune();
    // Choosing the month is the only action: the filling follows from finding July empty, and no
    // question is asked.
    form->SetMonth(7);
    QApplication::processEvents();
    EXPECT_EQ(monthRows(july), monthRows(june));
    for (const QString &egn : {egnA, egnB})
        EXPECT_TRUE(form->VedomDataset().locate({QStringLiteral("EGN")}, {egn})) << egn.toStdString();
    // The copied owner is stored but, like every owner, not shown in the sheet.
    EXPECT_EQ(form->VedomDataset().recordCount(), 2);
    EXPECT_FALSE(form->VedomDataset().locate({QStringLiteral("EGN")}, {egnC}));
    // Read from the table and not from the sheet, so the amount is known to be stored for July.
    EXPECT_GT(scalar(QStringLiteral("select ChistaSuma from dolmVedom where godina_mesec=? and EGN=?"),
                     {MonthKey(july), egnA})
                  .toDouble(),
              0);
    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(form->CarryOverRunning());
}

TEST_F(MainFormCarryOverTest, AFailedRunWarnsLeavesTheMonthUnchangedAndReopensTheSheet)
{
    showJune();
    // The owner's row cannot be written: the whole run is rolled back.
    db().exec(QStringLiteral("create trigger no_owner before insert on dolmVedom when new.vid = 1 "
                             "begin select raise(abort, 'no owners'); end"));
    // The three tables are copied out after the trigger is set and before the month is switched,
    // to be compared once the run has failed.
    const QString vedom = table("dolmVedom");
    const QString obez = table("dolmObez");
    const QString deca = table("dolmDeca");
    int opened = 0;
    // Counts the openings of the sheet from here on; June was opened before the connection was
    // made.
    QObject::connect(form.get(), &TMainForm::sheetOpened, [&opened] { ++opened; });
    form->SetMonth(7);
    QApplication::processEvents();

    // Exactly one warning: the failure is reported once, and opening the sheet again neither
    // repeats it nor starts a second run.
    ASSERT_EQ(sink.texts().size(), 1) << sink.texts().join(QLatin1Char('|')).toStdString();
    // The database's own error text follows the quotation mark, so the beginning alone is
    // compared.
    EXPECT_TRUE(sink.texts()[0].startsWith(
        QStringLiteral("Записите не могат да бъдат пренесени заради грешка с текст \"")));
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(table("dolmVedom"), vedom);
    EXPECT_EQ(table("dolmObez"), obez);
    EXPECT_EQ(table("dolmDeca"), deca);
    // The window stays on July and does not return to June. The sheet is open but empty, in browse
    // state, with no blank row being entered.
    EXPECT_EQ(form->MonthDate(), july);
    EXPECT_EQ(form->VedomDataset().state(), TDataSetState::Browse);
    EXPECT_EQ(form->VedomDataset().recordCount(), 0);
    // Once for the switch and once after the failure.
    EXPECT_EQ(opened, 2);
    // The running flag must be lowered on the failing path as well as on the successful one.
    EXPECT_FALSE(form->CarryOverRunning());
}

} // namespace
