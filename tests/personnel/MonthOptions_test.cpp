/*
 * Checks how a month's minimum wage and class base are changed, from the text typed in a dialog to
 * the stored month and its recalculated rows. The dialog tests work on the real widgets, with a
 * modal driver answering where the call blocks. The month commands get lambdas in place of the
 * dialogs and take the year and month from a view fixed on March 2011. Their effects are read from
 * the stored month information, two callback counters and the number of calls counted by the
 * hooked object, which is reset after the rows are prepared.
 */
#include <gtest/gtest.h>

#include <string>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "IMainFormView.h"
#include "ModalDriver.h"
#include "MonthOptions.h"
#include "PayrollMonthsFixture.h"
#include "RecordingMessageSink.h"
#include "TMRZEditForm.h"
#include "TMesecInfo.h"
#include "TVidKlasForm.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// ---- The minimum-wage dialog ----

struct MrzTextCase {
    // Becomes part of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char *name;
    const char *text;
    qint32 mrz;
};

class MrzText : public testing::TestWithParam<MrzTextCase> {};

// Text that is not a whole number gives 0 and is not cut short: "240.50" is 0, not 240. Outer
// blanks are allowed.
TEST_P(MrzText, IsReadAsAWholeNumber)
{
    EXPECT_EQ(MrzFromText(QString::fromUtf8(GetParam().text)), GetParam().mrz);
}

INSTANTIATE_TEST_SUITE_P(Table, MrzText,
                         testing::Values(MrzTextCase{"whole", "240", 240}, MrzTextCase{"blanks", " 310 ", 310},
                                         MrzTextCase{"decimal_point", "240.50", 0},
                                         MrzTextCase{"decimal_comma", "240,50", 0}, MrzTextCase{"empty", "", 0},
                                         MrzTextCase{"letters", "2x0", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MRZEditForm, RefusesZeroAndStaysOpenUntilAWholeValue)
{
    RecordingMessageSink sink;
    TMRZEditForm dialog;
    dialog.SetGodina(2011);
    dialog.SetMesec(3);
    // The setter accepts a fraction and shows it as it is, although OK takes whole values only. A
    // stored 240.5 must therefore be retyped before it can be confirmed.
    dialog.SetMRZ(240.5);
    EXPECT_EQ(dialog.lbl_Godina->text(), QStringLiteral("2011"));
    EXPECT_EQ(dialog.lbl_Mesec->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.ed_MRZ->text(), QStringLiteral("240.5"));

    // The decimal value counts as 0: the warning, the dialog not closed.
    dialog.btn_OKClick();
    EXPECT_EQ(sink.texts(Kind::Dialog), QStringList{QStringLiteral("Въведете минимална работна заплата.")});
    // 0 is the result of a dialog that has not been accepted.
    EXPECT_EQ(dialog.result(), 0);
    // Leaving the field writes back the number read from it, so the unreadable "240.5" turns into
    // "0".
    dialog.MRZExit();
    EXPECT_EQ(dialog.ed_MRZ->text(), QStringLiteral("0"));

    dialog.ed_MRZ->setText(QStringLiteral("270"));
    dialog.btn_OKClick();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.MRZ(), 270);
}

TEST(MRZEditForm, WithoutCancelOnlyOkClosesIt)
{
    TMRZEditForm dialog;
    dialog.show();
    EXPECT_FALSE(dialog.btn_Cancel->isVisible());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Until cancelling is allowed, reject does nothing, which also covers the Escape key, since
    // QDialog sends it there.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());

    dialog.SetCanCancel(true);
    EXPECT_TRUE(dialog.btn_Cancel->isVisible());
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}

// ---- The class dialog ----

TEST(VidKlasForm, PreselectsTheCurrentBaseAndGivesTheChosenOne)
{
    struct Case {
        int current;
        // Otherwise the ID of the button to click in rg_Klas.
        int choose; // 0: cancel
        int result;
    } cases[] = {{3, 0, 0}, {3, 1, 1}, {1, 2, 2}, {2, 2, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.current * 10 + c.choose);
        QString preselected;
        // The driver must exist before ChooseKlasCalcWay is called, because that call returns only
        // when the dialog is closed.
        ModalDriver<TVidKlasForm> driver([&](TVidKlasForm &dialog) {
            preselected = dialog.rg_Klas->checkedButton()->text();
            if (c.choose == 0) {
                dialog.reject();
                return;
            }
            dialog.rg_Klas->button(c.choose)->click();
            dialog.findChild<QPushButton *>(QStringLiteral("btn_OK"))->click();
        });
        // Cancel gives 0 and not the current base, so the caller can tell it from choosing the
        // same base again, as in {2, 2, 2}.
        EXPECT_EQ(TVidKlasForm::ChooseKlasCalcWay(c.current), c.result);
        EXPECT_TRUE(driver.ran());
        const char *names[] = {"Мин. раб. заплата", "Отр. заплата", "Дог. заплата"};
        EXPECT_EQ(preselected, QString::fromUtf8(names[c.current - 1]));
    }
}

// ---- The month commands ----

class FakeMonthView final : public IMainFormView
{
public:
    int Year() const override { return 2011; }
    int Month() const override { return 3; }
    QDate MonthDate() const override { return QDate(2011, 3, 1); }
    void SetYear(int) override {}
    void SetMonth(int) override {}
    bool IsEditLocked() override { return false; }
    DataSet &VedomDataset() override { return *rows; }
    // Stays null in these tests; a command that asks for VedomDataset needs it set first.
    DataSet *rows = nullptr;
};

class MonthOptionsTest : public PayrollMonthsFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp leaves only that function, so the failure is checked
        // before hooked and the database are used.
        PayrollMonthsFixture::SetUp();
        if (HasFatalFailure())
            return;
        storeRow(march, 1, egnA);
        storeRow(march, 2, egnB);
        storeRow(april, 1, egnA);
        // Drops the calls counted while the rows were stored, so a test sees only those of its
        // command.
        hooked->calls = 0;
    }

    TMonthOptionActions actions()
    {
        return TMonthOptionActions(view, *hooked, [this] { ++monthInfoShown; }, [this] { ++sheetRefreshed; });
    }
    // Reads the month again on each call, so a check after a command sees what was stored.
    TMesecInfo marchInfo()
    {
        TMesecInfo info;
        hooked->GetMesecInfo(2011, 3, info);
        return info;
    }

    FakeMonthView view;
    int monthInfoShown = 0;
    int sheetRefreshed = 0;
};

TEST_F(MonthOptionsTest, AConfirmedMinimumWageIsStoredShownAndRecalculatedOnce)
{
    double shown = 0;
    ASSERT_TRUE(actions().ChangeMrz([&](int year, int month, double current, qint32 &mrz) {
        EXPECT_EQ(year, 2011);
        EXPECT_EQ(month, 3);
        shown = current;
        mrz = 310;
        return true;
    }));
    EXPECT_EQ(shown, 240.0);
    EXPECT_EQ(marchInfo().MRZ, Currency::fromInt(310));
    EXPECT_EQ(monthInfoShown, 1);
    EXPECT_EQ(sheetRefreshed, 1);
    // Three rows are stored, but the one of April must not be recalculated.
    EXPECT_EQ(hooked->calls, 2); // the two rows of March, once
}

TEST_F(MonthOptionsTest, AChosenClassBaseIsStoredShownAndRecalculatedOnce)
{
    int offered = 0;
    ASSERT_TRUE(actions().ChangeKlasVid([&](int current) {
        offered = current;
        return 3;
    }));
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(marchInfo().VidKlas, 3);
    EXPECT_EQ(monthInfoShown, 1);
    EXPECT_EQ(hooked->calls, 2);
}

TEST_F(MonthOptionsTest, CancelAndZeroChangeNothing)
{
    const QStringList before = dump(QStringLiteral("dolmExt")) + dump(QStringLiteral("dolmVedom"));
    TMonthOptionActions run = actions();
    // The returned false decides, even with 500 already written to mrz. In the next call a
    // confirmed 0 is dropped as well.
    EXPECT_FALSE(run.ChangeMrz([](int, int, double, qint32 &mrz) {
        mrz = 500;
        return false;
    }));
    EXPECT_FALSE(run.ChangeMrz([](int, int, double, qint32 &mrz) {
        mrz = 0;
        return true;
    }));
    EXPECT_FALSE(run.ChangeKlasVid([](int) { return 0; }));
    EXPECT_EQ(dump(QStringLiteral("dolmExt")) + dump(QStringLiteral("dolmVedom")), before);
    EXPECT_EQ(monthInfoShown, 0);
    EXPECT_EQ(sheetRefreshed, 0);
    EXPECT_EQ(hooked->calls, 0);
}

} // namespace
