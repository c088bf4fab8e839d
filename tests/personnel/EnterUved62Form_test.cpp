/*
 * Tests the form for a notification about an employment contract: filling it from a payroll row or
 * a stored record, checking the input, saving, printing, and linking the result to the row.
 * FakeServices stands in for the classifier pickers, the activity lookup and the printout, and
 * logs each call with the values it received. The form edits a dataset reached through Uv62(), and
 * the tests change it either through widgets or through its fields. Saving stores the notification
 * and puts its id into the payroll row without posting that row; printing stores it too but leaves
 * the row alone.
 */
#include "TEnterUved62Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "BrowserRecorder.h"
#include "Cp1251.h"
#include "EQdException.h"
#include "MonthLock.h"
#include "QStringPrinter.h"
#include "QdFiles.h"
#include "RecordingMessageSink.h"
#include "TQdDateEdit.h"
#include "TrDogEditor.h"
#include "Uv62Fixture.h"

namespace {

// Records the calls of the pickers and the printout and answers them.
struct FakeServices {
    QStringList calls;
    // Set to false, it makes both pickers act as if the user had cancelled.
    bool choose = true;

    // The functions returned hold a pointer to this object, so it has to outlive any form that
    // uses them.
    TUv62FormServices services()
    {
        TUv62FormServices s;
        s.ChooseNKPD = [this](int Year, qint32 &Code, QString &Name, qint32 &SubNumber, QWidget *) {
            // Logged before the parameters are overwritten, so the entry shows what the form
            // passed in.
            calls << QStringLiteral("NKPD %1 %2 %3").arg(Year).arg(Code).arg(SubNumber);
            // A cancelled choice returns with the parameters untouched, which lets a test see that
            // the form keeps its old values.
            if (!choose)
                return false;
            Code = 3313;
            SubNumber = 2;
            Name = QStringLiteral("Счетоводител-ревизор");
            return true;
        };
        s.ChooseNKID = [this](bool Use2008, QString &Code, QString &Name, QWidget *) {
            calls << QStringLiteral("NKID %1 %2").arg(Use2008).arg(Code);
            if (!choose)
                return false;
            Code = QStringLiteral("6920");
            Name = QStringLiteral("Счетоводни услуги");
            return true;
        };
        s.FindNKID = [this](bool Use2008, QString &Code, QString &Name) {
            calls << QStringLiteral("find %1 %2").arg(Use2008).arg(Code);
            // Knows a single code, 6920. Any other gives an empty name and false, so a test can
            // choose between found and not found by the code alone. The name also differs from the
            // one the picker returns, which shows where a text came from.
            Name = Code == QStringLiteral("6920") ? QStringLiteral("Счетоводство") : QString();
            return !Name.isEmpty();
        };
        s.PrintUv62 = [this](int ID, const QString &Bulstat, QWidget *) {
            calls << QStringLiteral("print %1 %2").arg(ID).arg(Bulstat);
        };
        return s;
    }
};

class EnterUved62FormTest : public Uv62Fixture
{
protected:
    QString field(const char *name) const
    {
        return form->Uv62().fieldByName(QLatin1String(name)).asString();
    }
    // Makes a payroll row and a fresh form started on it. A tipDoc of 0 leaves the document type
    // open; another value fixes it.
    void newForRow(int tipDoc, int uv62 = 0)
    {
        rowId = addRow(QDate(2009, 3, 1), QStringLiteral("Мария Петрова Иванова"), QStringLiteral("8001011234"), uv62);
        form = std::make_unique<TEnterUved62Form>(fakes.services());
        form->StartNew(row, tipDoc);
    }
    void open(int id)
    {
        // A new form for each opening, so no state is carried over from one notification to the
        // next.
        form = std::make_unique<TEnterUved62Form>(fakes.services());
        form->StartOpen(id);
    }
    // Fills in the contract date and the occupation code. The tests that expect a successful save
    // or printout call this first.
    void completeContract()
    {
        form->Uv62().fieldByName(QStringLiteral("DogDate")).setAsDate(QDate(2009, 3, 2));
        form->Uv62().fieldByName(QStringLiteral("ID_NKPD")).setAsString(QStringLiteral("24110001"));
    }

    RecordingMessageSink sink;
    // Declared before form and therefore destroyed after it, as the form's services point into
    // this object.
    FakeServices fakes;
    std::unique_ptr<TEnterUved62Form> form;
    int rowId = 0;
};

TEST_F(EnterUved62FormTest, ComboBoxesShowAndStoreCodes)
{
    open(addNotification({{QStringLiteral("DogOsnov"), 10}, {QStringLiteral("TipDoc"), 2},
                          {QStringLiteral("KodKor"), 1}}));
    EXPECT_EQ(form->DogOsnovBox()->currentText(), QStringLiteral("10 - допълнителен трудов договор по чл. 110 от КТ"));
    EXPECT_EQ(form->TipDocBox()->currentText(), QStringLiteral("2 - допълнително споразумение след 01.01.2003 г."));
    EXPECT_EQ(form->KodKorBox()->currentText(), QStringLiteral("1 - коригирани"));
    EXPECT_TRUE(form->TipDocBox()->isEnabled());

    // Changing the index from code does not send activated, which Qt keeps for a choice by the
    // user, so the signal is sent by hand.
    form->DogOsnovBox()->setCurrentIndex(14);
    emit form->DogOsnovBox()->activated(14);
    form->KodKorBox()->setCurrentIndex(2);
    emit form->KodKorBox()->activated(2);
    // The stored value is the code and not the position in the list: index 14 of the grounds
    // stores 15, while index 2 of the corrections happens to store 2.
    EXPECT_EQ(form->Uv62().fieldByName(QStringLiteral("DogOsnov")).asInteger(), 15);
    EXPECT_EQ(form->Uv62().fieldByName(QStringLiteral("KodKor")).asInteger(), 2);
}

TEST_F(EnterUved62FormTest, NewNotificationShowsTheRowAndFixesAGivenType)
{
    // Type 3 is given by the caller, so the box shows it and is disabled. The name of the row is
    // split up: the first word goes to the first name and the last to the family name.
    newForRow(3);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Уведомление по чл. 62, ал. 4 от КТ"));
    EXPECT_EQ(form->TipDocBox()->currentText(), QStringLiteral("3 - прекратяване след 01.01.2003 г."));
    EXPECT_FALSE(form->TipDocBox()->isEnabled());
    EXPECT_EQ(form->FirstNameEdit()->text(), QStringLiteral("Мария"));
    EXPECT_EQ(form->FamilyEdit()->text(), QStringLiteral("Иванова"));
    EXPECT_EQ(form->EgnEdit()->text(), QStringLiteral("8001011234"));
    EXPECT_EQ(form->NkidEdit()->text(), QStringLiteral("6201"));
    EXPECT_TRUE(form->EgnButton()->isChecked());
    // The firm's activity code is looked up silently in the classifier of 2008.
    EXPECT_EQ(fakes.calls, QStringList{QStringLiteral("find 1 6201")});

    // With 0 the form proposes type 1 and leaves the box open for another choice.
    newForRow(0);
    EXPECT_TRUE(form->TipDocBox()->isEnabled());
    EXPECT_EQ(form->TipDocBox()->currentText(), QStringLiteral("1 - договор, сключен след 01.01.2003 г."));
}

TEST_F(EnterUved62FormTest, ShowingLooksTheActivityUpInTheClassifierOfTheNotificationsYear)
{
    // A contract date in 2008 selects the older classifier, logged as 0. The name found there
    // replaces the stored one on screen.
    const int id = addNotification({{QStringLiteral("DogDate"), QStringLiteral("2008-12-23")},
                                    {QStringLiteral("ImeDeinost"), QStringLiteral("стара")}});
    open(id);
    EXPECT_EQ(fakes.calls, QStringList{QStringLiteral("find 0 6920")});
    EXPECT_EQ(form->ImeDeinostEdit()->text(), QStringLiteral("Счетоводство"));
    EXPECT_EQ(form->ClassifierYear(), 2008);

    // The code is unknown to the lookup, so the stored name is not kept as a fallback and the
    // field is shown empty.
    const int unknown = addNotification({{QStringLiteral("ID_NKID"), QStringLiteral("9999")},
                                         {QStringLiteral("ImeDeinost"), QStringLiteral("стара")},
                                         {QStringLiteral("IsLn4"), 1}});
    open(unknown);
    EXPECT_EQ(form->ImeDeinostEdit()->text(), QString());
    EXPECT_TRUE(form->Ln4Button()->isChecked());
}

TEST_F(EnterUved62FormTest, PersonalNumberWarnsOnlyForAnInvalidEgn)
{
    newForRow(1);
    form->EgnEdit()->setText(QStringLiteral("1234567891"));
    // setText does not send editingFinished, so the signal is sent by hand to start the check.
    emit form->EgnEdit()->editingFinished();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("ЕГН 1234567891 най-вероятно е грешно")});
    // The value stays.
    EXPECT_EQ(form->EgnEdit()->text(), QStringLiteral("1234567891"));

    sink.clear();
    // The same number is now marked as a foreigner's personal number, to which the check does not
    // apply, so no warning may follow.
    form->Ln4Button()->setChecked(true);
    emit form->EgnEdit()->editingFinished();
    EXPECT_TRUE(sink.texts().isEmpty());
    // Only digits, at most ten.
    form->EgnEdit()->clear();
    // Typed key by key, so that the field's input limits apply. The letter is refused, which
    // leaves eleven digits; the last one no longer fits and 1234567890 remains.
    QTest::keyClicks(form->EgnEdit(), QStringLiteral("12a345678901"));
    EXPECT_EQ(form->EgnEdit()->text(), QStringLiteral("1234567890"));
}

TEST_F(EnterUved62FormTest, PickersFillCodeAndNameAndTheClearButtonsEmptyThem)
{
    newForRow(1);
    // A damaged code, to see how it is split for the picker: the first four characters give 2411,
    // and the rest, "x001", is no number and gives 0.
    form->Uv62().fieldByName(QStringLiteral("ID_NKPD")).setAsString(QStringLiteral("2411x001"));
    // Starting the form has already logged a lookup of the activity, which would otherwise come
    // first in the list.
    fakes.calls.clear();
    form->NkpdButton()->click();
    form->NkidButton()->click();
    // No contract date was entered, so the occupation picker is expected to get the current year.
    EXPECT_EQ(fakes.calls, (QStringList{QStringLiteral("NKPD %1 2411 0").arg(QDate::currentDate().year()),
                                        QStringLiteral("NKID 1 6201")}));
    // The picker returned 3313 and 2; the stored code joins them, with the second part padded to
    // four digits.
    EXPECT_EQ(form->NkpdEdit()->text(), QStringLiteral("33130002"));
    EXPECT_EQ(form->ImeDlujEdit()->text(), QStringLiteral("Счетоводител-ревизор"));
    EXPECT_EQ(form->NkidEdit()->text(), QStringLiteral("6920"));
    EXPECT_EQ(form->ImeDeinostEdit()->text(), QStringLiteral("Счетоводни услуги"));

    fakes.choose = false;
    // The cancelled picker must not disturb the code chosen before.
    form->NkpdButton()->click();
    EXPECT_EQ(form->NkpdEdit()->text(), QStringLiteral("33130002"));

    // Clearing a code also clears its name, and all four fields become null rather than empty
    // text.
    form->NkpdClearButton()->click();
    form->NkidClearButton()->click();
    for (const char *name : {"ID_NKPD", "ImeDluj", "ID_NKID", "ImeDeinost"})
        EXPECT_TRUE(form->Uv62().fieldByName(QLatin1String(name)).isNull()) << name;
}

TEST_F(EnterUved62FormTest, SaveStoresTheNotificationAndLinksTheRow)
{
    newForRow(0);
    completeContract();
    form->Ln4Button()->setChecked(true);
    form->SaveButton()->click();
    // On a refusal the messages shown to the user are printed with the failure, as they tell which
    // check stopped the save.
    ASSERT_EQ(form->result(), QDialog::Accepted) << sink.texts().join(u'|').toStdString();
    const int id = scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("select IsLn4 from dolmUv62 where ID=?"), {id}).toInt(), 1);
    // Saving does not invent a value for the sent flag: it was not touched here and stays null.
    EXPECT_TRUE(scalar(QStringLiteral("select Izprateno from dolmUv62 where ID=?"), {id}).isNull());
    // The id is set in the open row, which is left in edit. The stored row still has 0, so the
    // link becomes permanent only when the payroll sheet posts the row, and is lost if it cancels.
    EXPECT_EQ(row.state(), TDataSetState::Edit);
    EXPECT_EQ(row.fieldByName(QStringLiteral("Uv62")).asInteger(), id);
    EXPECT_EQ(storedUv62OfRow(rowId), 0);
}

TEST_F(EnterUved62FormTest, SaveInALockedMonthLeavesTheRowUntouched)
{
    newForRow(0);
    // Locked after the form has started, so the lock takes effect at the moment of saving.
    SetMonthLock(db(), true, QDate(2009, 3, 1));
    completeContract();
    form->SaveButton()->click();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    // The notification itself is not bound by the lock and is stored; just the link is left out,
    // and the row is not even put in edit.
    EXPECT_EQ(rowCount(QStringLiteral("dolmUv62")), 1);
    EXPECT_EQ(row.state(), TDataSetState::Browse);
    EXPECT_EQ(row.fieldByName(QStringLiteral("Uv62")).asInteger(), 0);
}

TEST_F(EnterUved62FormTest, RefusedInputKeepsTheFormOpenWithTheFocusOnTheField)
{
    form = std::make_unique<TEnterUved62Form>(fakes.services());
    // A name of two words has no part left for the family name, so this row leads to the first
    // refusal.
    rowId = addRow(QDate(2009, 3, 1), QStringLiteral("Мария Петрова"), QStringLiteral("8001011234"));
    form->StartNew(row, 0);
    form->show();
    completeContract();
    form->SaveButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Не е задедана фамилия")});
    EXPECT_EQ(form->focusWidget(), form->FamilyEdit());
    // 0 means that the form was not closed, neither accepted nor rejected.
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("dolmUv62")), 0);

    // A required field left empty is the dataset's refusal; the form stays open.
    sink.clear();
    // The first gap is filled and a different one opened, so the second save passes the form's own
    // check and fails in the dataset instead.
    form->Uv62().fieldByName(QStringLiteral("Family")).setAsString(QStringLiteral("Иванова"));
    form->Uv62().fieldByName(QStringLiteral("DogVuznagr")).clear();
    form->SaveButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Полето 'DogVuznagr' трябва да има стойност.")});
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("dolmUv62")), 0);
    form->hide();
}

TEST_F(EnterUved62FormTest, PrintStoresShowsThePrintoutAndReturnsToEdit)
{
    newForRow(0);
    completeContract();
    form->PrintButton()->click();
    const int id = scalar(QStringLiteral("select max(ID) from dolmUv62")).toInt();
    ASSERT_GT(id, 0) << sink.texts().join(u'|').toStdString();
    // The printout is called with the id of the stored record, so the notification must have been
    // posted before the call.
    EXPECT_EQ(fakes.calls.last(), QStringLiteral("print %1 121212121").arg(id));
    // Posting ends the edit, so the form has to open it again for the user to go on working.
    EXPECT_EQ(form->Uv62().state(), TDataSetState::Edit);
    // Back in edit a null Izprateno becomes false.
    EXPECT_FALSE(form->Uv62().fieldByName(QStringLiteral("Izprateno")).isNull());

    // Closing cancels what was changed after the printout; the printed record stays.
    form->FirstNameEdit()->setText(QStringLiteral("Друго"));
    // The field is written directly as well, so the dataset surely holds a pending change when the
    // form is closed.
    form->Uv62().fieldByName(QStringLiteral("FirstName")).setAsString(QStringLiteral("Друго"));
    form->CancelButton()->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(scalar(QStringLiteral("select FirstName from dolmUv62 where ID=?"), {id}).toString(),
              QStringLiteral("Мария"));
    // Printing is no saving: the row is not linked.
    EXPECT_EQ(row.fieldByName(QStringLiteral("Uv62")).asInteger(), 0);
}

TEST_F(EnterUved62FormTest, PrintShowsTheStoredNotificationInTheBrowser)
{
    // Has to exist before the print button is clicked, so that the file is caught instead of being
    // opened in a browser.
    BrowserRecorder browser;
    rowId = addRow(QDate(2009, 3, 1), QStringLiteral("Мария Петрова Иванова"), QStringLiteral("8001011234"));
    TUv62FormServices services = TUv62FormServices::Real();
    // The real printout is used, but the activity lookup stays with the fake. The copied function
    // refers to fakes itself and not to the temporary set of services, so it remains valid.
    services.FindNKID = fakes.services().FindNKID;
    form = std::make_unique<TEnterUved62Form>(services);
    form->StartNew(row, 0);
    completeContract();
    form->PrintButton()->click();
    const QByteArray bytes = BrowserRecorder::bytesOf(browser.openedFile());
    // The page is written in the Cyrillic code page, so the name is converted to the same bytes
    // before it is looked for.
    EXPECT_TRUE(bytes.contains(Cp1251::fromUnicode(u"Мария")));
    EXPECT_TRUE(bytes.contains("121212121"));
    EXPECT_EQ(rowCount(QStringLiteral("dolmUv62")), 1);
    EXPECT_EQ(form->Uv62().state(), TDataSetState::Edit);
}

TEST_F(EnterUved62FormTest, OpeningPutsANullSentFlagToFalseAndAnUnknownIdRaises)
{
    const int id = addNotification();
    open(id);
    EXPECT_EQ(form->Uv62().state(), TDataSetState::Edit);
    EXPECT_EQ(form->IzpratenoBox()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(form->Uv62().fieldByName(QStringLiteral("Izprateno")).asBoolean());
    form->CancelButton()->click();
    // The false set on opening belongs to the pending edit; after a cancel the database still has
    // null.
    EXPECT_TRUE(scalar(QStringLiteral("select Izprateno from dolmUv62 where ID=?"), {id}).isNull());

    try {
        // An id that no record has must raise before a dialog opens. FAIL catches the case where
        // the call simply returns, and the handler checks that the message names the id asked for.
        TEnterUved62Form::OpenUved62(id + 5);
        FAIL() << "no exception";
    } catch (const EQdException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ненамерено уведомление с номер %1").arg(id + 5));
    }
}

TEST_F(EnterUved62FormTest, ContractButtonDebugView)
{
    newForRow(0);
    // Imitates a choice by the user, since setting the index alone sends no activated signal.
    auto chooseType = [this](int index) {
        form->TipDocBox()->setCurrentIndex(index);
        emit form->TipDocBox()->activated(index);
    };
    // Without an editor the button never shows.
    chooseType(1);
    // The form is never shown here, so isVisible would be false in any case; isHidden tells
    // whether the button itself was hidden.
    EXPECT_TRUE(form->TrDogButton()->isHidden());

    QStringList opened;
    // Registers an editor for the rest of the test. It is declared after the list it writes to and
    // is therefore removed before that list is destroyed.
    ScopedTrDogEditor editor([&opened](const QString &EGN, int UvedID) {
        opened << EGN + QLatin1Char(' ') + QString::number(UvedID);
        return true;
    });
    newForRow(0);
    EXPECT_TRUE(form->TrDogButton()->isHidden());
    chooseType(1);
    // With an editor present, type index 1 shows the button in debug mode only, so the expected
    // value depends on how the program runs.
    EXPECT_EQ(!form->TrDogButton()->isHidden(), IsDebugMode());
    chooseType(2);
    EXPECT_TRUE(form->TrDogButton()->isHidden());
    // click() works on a hidden button as long as it is enabled. The editor receives the person's
    // number and the id 0, as this notification has not been stored yet.
    form->TrDogButton()->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("8001011234 0")});
}

} // namespace
