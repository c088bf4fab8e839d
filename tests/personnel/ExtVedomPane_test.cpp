/*
 * Drives the region picker and the pane through their real widgets, then reads back the dataset
 * fields, the boxes and the dataset state. A test stores the row first, ties the pane to `rows`
 * with SetDataset or RefreshExtVedomPane, acts as the clerk would and checks the result. Edits
 * stay in the row being edited; nothing here posts them. Where a window is modal, a ModalDriver is
 * set up before the call that opens it, since that call returns only after the window closes.
 */
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>

#include "DecaFixture.h"
#include "ModalDriver.h"
#include "MonthLock.h"
#include "Regions.h"
#include "RefreshExtVedomPane.h"
#include "TIzborOblasti.h"
#include "TNeosForm.h"
#include "TOblastEditFilter.h"
#include "TQdDateEdit.h"
#include "Tpane_ExtVedom.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// Types the text key by key (QTest's key clicks know only ASCII).
void typeText(QWidget *widget, const QString &text)
{
    // sendEvent delivers at once, so the caller can read the field right after, and it takes no
    // ownership, so the events may live on the stack. The key code is always Key_unknown: a filter
    // can judge the character only by the event's text.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// ---- The region picker ----

class IzborOblastiTest : public testing::Test
{
protected:
    void SetUp() override { FillRegions(); }
    RecordingMessageSink sink;
};

TEST_F(IzborOblastiTest, ListsTheRegionsInOrderAndGivesTheChosenOne)
{
    ModalDriver<TIzborOblasti> driver([](TIzborOblasti &picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Избор на област"));
        // A failed ASSERT leaves just this lambda, before item(23) would give null on a shorter
        // list.
        ASSERT_EQ(picker.lst_Oblasti->count(), 28);
        EXPECT_EQ(picker.lst_Oblasti->item(23)->text(), QStringLiteral("ДОБРИЧ"));
        // The current region is selected.
        EXPECT_EQ(picker.Selected(), QStringLiteral("ВАРНА"));
        // Rows count from 0, so row 23 is region number 24, ДОБРИЧ.
        picker.lst_Oblasti->setCurrentRow(23);
        picker.btn_OK->click();
    });
    // The lower-case name still selects ВАРНА, so the starting name is matched without regard to
    // case. The same variable then takes the chosen name as the list spells it.
    QString name = QStringLiteral("варна");
    EXPECT_TRUE(TIzborOblasti::Choose(nullptr, name));
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(name, QStringLiteral("ДОБРИЧ"));
}

TEST_F(IzborOblastiTest, ADoubleClickChooses)
{
    ModalDriver<TIzborOblasti> driver([](TIzborOblasti &picker) {
        // Emitting the signal by hand does not move the current row, so the row is set first.
        picker.lst_Oblasti->setCurrentRow(27);
        emit picker.lst_Oblasti->itemDoubleClicked(picker.lst_Oblasti->item(27));
    });
    QString name;
    EXPECT_TRUE(TIzborOblasti::Choose(nullptr, name));
    EXPECT_EQ(name, QStringLiteral("ЯМБОЛ"));
}

TEST_F(IzborOblastiTest, CancelOrNothingSelectedGivesAnEmptyName)
{
    // Cancelling empties the name instead of leaving ВАРНА in it, so a caller that wants to keep
    // the old region must look at the return value.
    QString name = QStringLiteral("ВАРНА");
    {
        ModalDriver<TIzborOblasti> driver([](TIzborOblasti &picker) { picker.btn_Cancel->click(); });
        EXPECT_FALSE(TIzborOblasti::Choose(nullptr, name));
    }
    EXPECT_EQ(name, QString());
    {
        // The name is already empty from the first round. OK with no selected row must count as no
        // choice, just like Cancel.
        ModalDriver<TIzborOblasti> driver([](TIzborOblasti &picker) {
            picker.lst_Oblasti->clearSelection();
            picker.btn_OK->click();
        });
        EXPECT_FALSE(TIzborOblasti::Choose(nullptr, name));
    }
    EXPECT_EQ(name, QString());
}

// ---- The pane ----

class ExtVedomPaneTest : public DecaFixture
{
protected:
    void SetUp() override
    {
        DecaFixture::SetUp();
        FillRegions();
    }
    // Reads the current row, including values written but not yet posted.
    QVariant field(const char *name) const { return rows.fieldByName(QString::fromLatin1(name)).value(); }
    void setStored(const char *column, const QVariant &value)
    {
        // A placeholder cannot stand for a column name, so the name goes into the SQL text while
        // the value and the ID are bound. The refresh is needed because the update goes past the
        // dataset.
        db().exec(QStringLiteral("update dolmVedom set %1 = ? where ID = ?").arg(QString::fromLatin1(column)),
                  {value, employee});
        rows.refresh();
    }
};

// One pass through the region box. The texts are UTF-8, and `name` becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores.
struct RegionCase {
    const char *name;
    const char *oblast;    // stored before
    const char *naseleno;  // stored before
    const char *shown;     // on entering
    const char *typed;
    const char *oblastAfter;
    const char *naselenoAfter;
};

// WithParamInterface adds the parameter alone; the testing::Test base already comes in through the
// fixture.
class ExtVedomRegion : public ExtVedomPaneTest, public testing::WithParamInterface<RegionCase> {};

TEST_P(ExtVedomRegion, EnteringShowsTheNumberAndLeavingWritesTheName)
{
    const RegionCase &c = GetParam();
    setStored("Oblast", QString::fromUtf8(c.oblast));
    setStored("Naseleno", QString::fromUtf8(c.naseleno));
    Tpane_ExtVedom pane;
    pane.SetDataset(&rows);
    EXPECT_EQ(pane.ed_Oblast->text(), QString::fromUtf8(c.oblast));
    // The box has two forms: the region's name at rest and its number while being edited. Enter
    // and Leave are called directly, so the pane needs neither showing nor real focus.
    pane.OblastFilter->Enter();
    EXPECT_EQ(pane.ed_Oblast->text(), QString::fromUtf8(c.shown));
    pane.ed_Oblast->setText(QString::fromUtf8(c.typed));
    pane.OblastFilter->Leave();
    EXPECT_EQ(field("Oblast").toString(), QString::fromUtf8(c.oblastAfter));
    EXPECT_EQ(field("Naseleno").toString(), QString::fromUtf8(c.naselenoAfter));
    EXPECT_EQ(pane.ed_Oblast->text(), QString::fromUtf8(c.oblastAfter));
    EXPECT_EQ(pane.ed_Naseleno->text(), QString::fromUtf8(c.naselenoAfter));
}

// Numbers run from 1 to 28, so "00" and "29" clear the region and leave the town ВАРНА alone. "05"
// gives ВИДИН and also fills the empty town, while БАЛЧИК stays. СОФИЯ is not in the list: it has
// no number to show, and leaving the box empty clears it.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtVedomRegion,
    testing::Values(RegionCase{"last_region", "", "", "", "28", "ЯМБОЛ", "ЯМБОЛ"},
                    RegionCase{"leading_zero", "", "", "", "05", "ВИДИН", "ВИДИН"},
                    RegionCase{"town_kept", "", "БАЛЧИК", "", "24", "ДОБРИЧ", "БАЛЧИК"},
                    RegionCase{"number_shown_on_entering", "ДОБРИЧ", "БАЛЧИК", "24", "24", "ДОБРИЧ", "БАЛЧИК"},
                    RegionCase{"zero_clears", "ВАРНА", "ВАРНА", "3", "00", "", "ВАРНА"},
                    RegionCase{"above_the_last_clears", "ВАРНА", "ВАРНА", "3", "29", "", "ВАРНА"},
                    RegionCase{"no_region_shows_empty", "СОФИЯ", "", "", "", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ExtVedomPaneTest, ThePickerWritesTheRegionAndFillsTheTown)
{
    Tpane_ExtVedom pane;
    pane.SetDataset(&rows);
    ModalDriver<TIzborOblasti> driver([](TIzborOblasti &picker) {
        // Row 15 is region number 16, РАЗГРАД. The town takes the same name because it was empty.
        picker.lst_Oblasti->setCurrentRow(15);
        picker.btn_OK->click();
    });
    pane.btn_Oblast->click();
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(field("Oblast").toString(), QStringLiteral("РАЗГРАД"));
    EXPECT_EQ(field("Naseleno").toString(), QStringLiteral("РАЗГРАД"));
    EXPECT_EQ(pane.ed_Oblast->text(), QStringLiteral("РАЗГРАД"));
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
}

TEST_F(ExtVedomPaneTest, KeysAreFilteredAndTypedInCapitals)
{
    Tpane_ExtVedom pane;
    pane.SetDataset(&rows);
    // The digit and the Latin x are dropped and the rest is capitalised; the initials below also
    // refuse the blank.
    typeText(pane.ed_Familia, QStringLiteral("ив1а-н.x"));
    EXPECT_EQ(field("Familia").toString(), QStringLiteral("ИВА-Н."));
    typeText(pane.ed_Iniciali, QStringLiteral("и п"));
    EXPECT_EQ(field("Iniciali").toString(), QStringLiteral("ИП"));
    // The letter is dropped and the box is full after five digits: 12345.
    typeText(pane.ed_PostCode, QStringLiteral("12a34567"));
    EXPECT_EQ(field("PostCode").toInt(), 12345);
    typeText(pane.ed_Adres, QStringLiteral("ул. Роза №5, ап.3!"));
    EXPECT_EQ(field("Adres").toString(), QStringLiteral("ул. Роза №5, ап.3"));
    // Cancelling throws away the unposted edits, and the address box must follow the row back to
    // empty.
    rows.cancel();
    EXPECT_EQ(pane.ed_Adres->toPlainText(), QString());
    // Two digits fit, so "1x23" ends as 12. The box is read, not the field, since the name is
    // written on leaving.
    typeText(pane.ed_Oblast, QStringLiteral("1x23"));
    EXPECT_EQ(pane.ed_Oblast->text(), QStringLiteral("12"));
    // Compared as text, because a number would lose the leading zero of 0123.
    typeText(pane.ed_IkonD, QStringLiteral("01a234"));
    EXPECT_EQ(field("Osi_renIkonD").toString(), QStringLiteral("0123"));
    typeText(pane.ed_KvaGr, QStringLiteral("34"));
    EXPECT_EQ(field("Osi_renKvaGr").toInt(), 3);
}

TEST_F(ExtVedomPaneTest, TheYearChoosesTheFields)
{
    Tpane_ExtVedom pane;
    pane.SetGodina(2002);
    // isHidden reads a widget's own flag. isVisible would be false for all of these, as the pane
    // itself is never shown.
    EXPECT_FALSE(pane.ed_BroiNeosig->isHidden());
    EXPECT_FALSE(pane.btn_Neos->isHidden());
    EXPECT_TRUE(pane.ed_KvaGr->isHidden());
    EXPECT_TRUE(pane.ed_IkonD->isHidden());
    pane.SetGodina(2003);
    EXPECT_TRUE(pane.ed_BroiNeosig->isHidden());
    EXPECT_TRUE(pane.btn_Neos->isHidden());
    EXPECT_FALSE(pane.ed_KvaGr->isHidden());
    EXPECT_FALSE(pane.btn_IkonD->isHidden());
}

TEST_F(ExtVedomPaneTest, TheSexListShowsAndWritesLn4Pol)
{
    setStored("LN4_Pol", true);
    Tpane_ExtVedom pane;
    pane.SetDataset(&rows);
    EXPECT_EQ(pane.cmb_Pol->currentText(), QStringLiteral("Мъж"));
    // Entry 1 is Жена and is stored as false. A null also reads as false through toBool, hence the
    // separate isNull check below.
    pane.cmb_PolChange(1);
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_FALSE(field("LN4_Pol").toBool());
    EXPECT_FALSE(field("LN4_Pol").isNull());
    EXPECT_EQ(pane.cmb_Pol->currentText(), QStringLiteral("Жена"));
}

TEST_F(ExtVedomPaneTest, ForeignersShowBirthDateAndSex)
{
    Tpane_ExtVedom pane;
    pane.SetDataset(&rows);
    EXPECT_TRUE(pane.ed_DataRazdane->isHidden());
    pane.cb_IsLN4->click();
    EXPECT_FALSE(pane.ed_DataRazdane->isHidden());
    EXPECT_FALSE(pane.cmb_Pol->isHidden());
    EXPECT_TRUE(field("LN4_IsLN4").toBool());
    pane.cb_IsLN4->click();
    EXPECT_TRUE(pane.cmb_Pol->isHidden());
}

TEST_F(ExtVedomPaneTest, RefreshFillsTheDefaultsOfAVisiblePaneOnlyInARowBeingEdited)
{
    // With the flag null there is a default to fill, so a refresh that wrote too early would show.
    setStored("LN4_IsLN4", QVariant());
    Tpane_ExtVedom pane;
    RefreshExtVedomPane(pane); // hidden: nothing
    EXPECT_EQ(pane.Dataset(), nullptr);
    pane.show();
    RefreshExtVedomPane(pane);
    EXPECT_EQ(pane.Dataset(), &rows);
    EXPECT_EQ(pane.Godina(), 2011);
    EXPECT_EQ(pane.Mesec(), 3);
    // Showing the row writes nothing.
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_TRUE(field("Familia").toString().isEmpty());
    EXPECT_TRUE(field("LN4_IsLN4").isNull());
    // The row must be in edit before the refresh may write; the same call on the browsed row above
    // left it alone.
    rows.edit();
    RefreshExtVedomPane(pane);
    EXPECT_EQ(rows.state(), TDataSetState::Edit);
    EXPECT_EQ(field("Familia").toString(), QStringLiteral("ПЕТРОВА"));
    EXPECT_EQ(field("Iniciali").toString(), QStringLiteral("МИ"));
    EXPECT_EQ(pane.ed_Familia->text(), QStringLiteral("ПЕТРОВА"));
    EXPECT_FALSE(field("LN4_IsLN4").isNull());
    EXPECT_TRUE(pane.cmb_Pol->isHidden());
    EXPECT_TRUE(pane.ed_BroiNeosig->isHidden());
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(ExtVedomPaneTest, RefreshStartsNoEditInALockedMonth)
{
    setStored("LN4_IsLN4", QVariant());
    // The lock does not keep the pane from being tied to the row; it is shown with its flag still
    // null and the box unchecked.
    SetMonthLock(db(), true, march);
    Tpane_ExtVedom pane;
    pane.show();
    RefreshExtVedomPane(pane);
    EXPECT_EQ(pane.Dataset(), &rows);
    EXPECT_EQ(rows.state(), TDataSetState::Browse);
    EXPECT_TRUE(field("Familia").toString().isEmpty());
    EXPECT_TRUE(field("LN4_IsLN4").isNull());
    EXPECT_FALSE(pane.cb_IsLN4->isChecked());
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(ExtVedomPaneTest, TheCountButtonOpensTheMembersWindowOfThePanesMonth)
{
    Tpane_ExtVedom pane;
    pane.SetDataset(&rows);
    // 2002 is a year in which the count button shows.
    pane.SetGodina(2002);
    pane.SetMesec(3);
    ModalDriver<TNeosForm> driver([](TNeosForm &form) { form.btn_OK->click(); });
    pane.btn_Neos->click();
    EXPECT_TRUE(driver.ran());
}

} // namespace
