// The firm settings window and the first-run wizard under the offscreen platform:
// the fields on opening, the pickers, a refused save keeping the entries, a save
// renaming the firm, the wizard's pages and links and its shown-once flag.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "ConfigTable.h"
#include "FixedTexts.h"
#include "IMonthDataPrompts.h"
#include "KoopMode.h"
#include "ModalDriver.h"
#include "PayrollMonthsFixture.h"
#include "TBulstatForm.h"
#include "TIniFile.h"
#include "TStartWizard.h"
#include "TStartWizardForm.h"

namespace {

// Builds the forms over the firm that the base fixture opens. The cooperative mode is global, so
// its value is kept in SetUp and put back in TearDown; otherwise one test's setting would reach
// the next.
class FirmFormsTest : public PayrollMonthsFixture
{
protected:
    void SetUp() override
    {
        PayrollMonthsFixture::SetUp();
        m_koop = KoopMode();
    }
    void TearDown() override
    {
        SetKoopMode(m_koop);
        PayrollMonthsFixture::TearDown();
    }

    TDolmOperator &op() { return DolmOperatorOf(DataMod().Operator()); }

    // Pickers that record their calls and answer from the test's values.
    TBulstatPickers recordingPickers()
    {
        // The pickers hold `this`, so a form given them must not outlive the fixture. The forms
        // are locals of the test bodies, which end earlier.
        TBulstatPickers pickers;
        // The code goes both ways: the field's present value comes in and is recorded, and the
        // answer replaces it. An empty answer plays a cancelled picker, which returns false and
        // leaves the code alone.
        pickers.ChooseNkid = [this](QWidget *, QString &code) {
            calls << QStringLiteral("nkid ") + code;
            if (nkidAnswer.isEmpty())
                return false;
            code = nkidAnswer;
            return true;
        };
        // Returns the row as the test set it. The form takes -1 as no choice, while 0 is an answer
        // like any other.
        pickers.ChooseActivityRow = [this](QWidget *, int year, int current) {
            calls << QStringLiteral("rows %1 %2").arg(year).arg(current);
            return rowAnswer;
        };
        pickers.EnterNapAccounts = [this](QWidget *, int year, const QString &town) {
            calls << QStringLiteral("nap %1 %2").arg(year).arg(town);
        };
        return pickers;
    }

    // One log for the three pickers, so that a test can also check the order of the calls and the
    // values they were given.
    QStringList calls;
    QString nkidAnswer;
    int rowAnswer = 0;
    bool m_koop = false;
};

TEST_F(FirmFormsTest, OpeningFillsEveryFieldFromTheStoredFirm)
{
    TFirmaInfo info;
    info.Bulstat = QStringLiteral("123456786");
    info.Adres = QStringLiteral("ул. Първа 1\nвх. А");
    info.PostCode = 4000;
    info.FRCPodrazdel = QStringLiteral("Пловдив");
    info.Telefon = QStringLiteral("032 123");
    info.NKID2008 = QStringLiteral("4711");
    info.porN_2010 = 55;
    info.porN_2011 = 0;
    info.MOL = QStringLiteral("Иван Петров");
    info.MOL_EGN = QStringLiteral("7501011232");
    info.MOL_Dluj = QStringLiteral("Управител");
    info.OsigKasa = true;
    op().SaveFirmaInfo(info);
    // The town and the cooperative flag are not part of TFirmaInfo: one is a config value, the
    // other sits in the ini file. The form has to gather all three sources.
    WriteConfigValue(db(), QStringLiteral("firma_free_town"), QStringLiteral("Пловдив"));
    TIniFile(TDataMod::IniFileName()).WriteBool(QStringLiteral("Options"), QStringLiteral("Koop"), true);

    // The checks live inside the driver's function. Without this flag, a window that never opened
    // would pass unnoticed.
    bool inspected = false;
    ModalDriver<TBulstatForm> driver([&](TBulstatForm &form) {
        inspected = true;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Настройка на фирмата"));
        // No name has been stored, so the box is empty and the data module's present name appears
        // only as the placeholder.
        EXPECT_EQ(form.ed_FirmName->text(), QString());
        EXPECT_EQ(form.ed_FirmName->placeholderText(), QStringLiteral("Firm"));
        EXPECT_EQ(form.ed_FirmTown->text(), QStringLiteral("Пловдив"));
        EXPECT_EQ(form.ed_Bulstat->text(), QStringLiteral("123456786"));
        EXPECT_EQ(form.mem_Adres->toPlainText(), QStringLiteral("ул. Първа 1\nвх. А"));
        EXPECT_EQ(form.ed_PostCode->text(), QStringLiteral("4000"));
        EXPECT_EQ(form.ed_FRCPodrazdel->text(), QStringLiteral("Пловдив"));
        EXPECT_EQ(form.ed_Telefon->text(), QStringLiteral("032 123"));
        EXPECT_EQ(form.ed_NKID2008->text(), QStringLiteral("4711"));
        EXPECT_EQ(form.ed_PorN2010->text(), QStringLiteral("55"));
        // A zero row number is shown as 0, not as an empty box.
        EXPECT_EQ(form.ed_PorN2011->text(), QStringLiteral("0"));
        EXPECT_EQ(form.ed_MOL->text(), QStringLiteral("Иван Петров"));
        EXPECT_EQ(form.ed_MOL_EGN->text(), QStringLiteral("7501011232"));
        EXPECT_EQ(form.ed_MOL_Dluj->text(), QStringLiteral("Управител"));
        EXPECT_FALSE(form.cb_Budget->isChecked());
        EXPECT_TRUE(form.cb_OsigKasa->isChecked());
        EXPECT_TRUE(form.cb_Koop->isChecked());
        // Enabled and hidden are separate states: row 55 leaves the cooperative box enabled and
        // checked, though it is not shown.
        EXPECT_TRUE(form.cb_Koop->isEnabled());
        EXPECT_TRUE(form.cb_Koop->isHidden());
        // The lengths of the columns the texts go to.
        EXPECT_EQ(form.ed_FirmName->maxLength(), 30);
        EXPECT_EQ(form.ed_FRCPodrazdel->maxLength(), 25);
        EXPECT_EQ(form.ed_Telefon->maxLength(), 15);
        EXPECT_EQ(form.ed_MOL->maxLength(), 100);
        // Only the classifier is given: the other pickers' buttons do not show.
        EXPECT_FALSE(form.btn_NKID->isHidden());
        EXPECT_TRUE(form.btn_PorN2010->isHidden());
        EXPECT_TRUE(form.btn_Smetki->isHidden());
        // Ends the modal loop; Execute then returns false.
        form.reject();
    });
    TBulstatPickers pickers;
    pickers.ChooseNkid = [](QWidget *, QString &) { return false; };
    EXPECT_FALSE(TBulstatForm::Execute(2011, pickers));
    EXPECT_TRUE(inspected);
}

TEST_F(FirmFormsTest, ThePickersFillTheirFieldsAndTheCooperativeBoxFollowsTheRows)
{
    TBulstatForm form(2012, recordingPickers());
    // Starts from the stored values and changes a few, so the rest of the form is filled as on a
    // normal opening.
    TBulstatValues values = ReadBulstatValues(op(), TDataMod::IniFileName());
    values.NKID2008 = QStringLiteral("4711");
    values.PorN2010 = QStringLiteral("54");
    values.Koop = true;
    values.FRCPodrazdel = QStringLiteral("Пловдив");
    form.SetValues(values);
    // The values asked for a checked box, but row 54 does not allow it, so SetValues must apply
    // the row rule after setting the flag.
    EXPECT_FALSE(form.cb_Koop->isEnabled());
    EXPECT_FALSE(form.cb_Koop->isChecked());

    nkidAnswer = QStringLiteral("6201");
    form.btn_NKID->click();
    EXPECT_EQ(form.ed_NKID2008->text(), QStringLiteral("6201"));
    // An empty answer now cancels the picker, and the code chosen before has to stay.
    nkidAnswer.clear();
    form.btn_NKID->click();
    EXPECT_EQ(form.ed_NKID2008->text(), QStringLiteral("6201"));

    // The 2010 row is chosen in the list of 2009.
    rowAnswer = 74;
    form.btn_PorN2010->click();
    EXPECT_EQ(form.ed_PorN2010->text(), QStringLiteral("74"));
    EXPECT_TRUE(form.cb_Koop->isEnabled());
    // Zero is written into the 2011 field, while the -1 below leaves 74 in the 2010 field.
    rowAnswer = 0;
    form.btn_PorN2011->click();
    EXPECT_EQ(form.ed_PorN2011->text(), QStringLiteral("0"));
    rowAnswer = -1;
    form.btn_PorN2010->click();
    EXPECT_EQ(form.ed_PorN2010->text(), QStringLiteral("74"));

    form.cb_Koop->setChecked(true);
    // setText does not emit editingFinished, the signal sent when the user leaves the box, so the
    // test emits it. Row 54 then disables the cooperative box and also clears the check just set.
    form.ed_PorN2010->setText(QStringLiteral("54"));
    emit form.ed_PorN2010->editingFinished();
    EXPECT_FALSE(form.cb_Koop->isEnabled());
    EXPECT_FALSE(form.cb_Koop->isChecked());
    // The 2010 row is still 54, so one fitting row is enough to enable the box.
    form.ed_PorN2011->setText(QStringLiteral("76"));
    emit form.ed_PorN2011->editingFinished();
    EXPECT_TRUE(form.cb_Koop->isEnabled());

    form.btn_Smetki->click();
    // Each entry shows what the field held at the click. The 2010 row asks for the list of 2009
    // twice, first with 54 and then with the chosen 74; the 2011 row asks for its own year. The
    // accounts picker gets the form's year, 2012, and the town from FRCPodrazdel.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("nkid 4711"), QStringLiteral("nkid 6201"),
                                  QStringLiteral("rows 2009 54"), QStringLiteral("rows 2011 0"),
                                  QStringLiteral("rows 2009 74"), QStringLiteral("nap 2012 Пловдив")}));
}

TEST_F(FirmFormsTest, AStoppingCheckKeepsEveryEntryAndFocusesItsField)
{
    TBulstatForm form(2011, recordingPickers());
    form.SetValues(ReadBulstatValues(op(), TDataMod::IniFileName()));
    // The form is shown because isVisible is checked later, and a form never shown would be
    // invisible anyway.
    form.show();
    form.ed_FirmName->setText(QStringLiteral("Фирма ООД"));
    form.ed_Bulstat->setText(QStringLiteral("123456786"));
    form.mem_Adres->setPlainText(QStringLiteral("ул. Втора 2"));
    form.ed_PostCode->setText(QStringLiteral("4000"));
    form.ed_NKID2008->setText(QStringLiteral("4711"));
    // A budget firm must have row 99, and none is entered, so this is the check that stops the
    // save.
    form.cb_Budget->setChecked(true);
    // A copy of both tables as text, compared after the click to show that the stopped save wrote
    // nothing.
    const QStringList before = dump(QStringLiteral("dolmConfig")) + dump(QStringLiteral("dolmVedom"));

    form.btn_OK->click();

    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Задайте пореден номер 99 за бюджетни организации")});
    EXPECT_TRUE(form.isVisible());
    // Zero is both the starting result and the value of Rejected, so it is the visible form that
    // shows the dialog was not closed.
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(form.focusWidget(), form.ed_PorN2011);
    EXPECT_EQ(form.ed_FirmName->text(), QStringLiteral("Фирма ООД"));
    EXPECT_EQ(form.mem_Adres->toPlainText(), QStringLiteral("ул. Втора 2"));
    EXPECT_EQ(form.ed_PostCode->text(), QStringLiteral("4000"));
    EXPECT_TRUE(form.cb_Budget->isChecked());
    // The row derived before the stop stays in its field.
    EXPECT_EQ(form.ed_PorN2010->text(), QStringLiteral("51"));
    EXPECT_EQ(dump(QStringLiteral("dolmConfig")) + dump(QStringLiteral("dolmVedom")), before);
}

TEST_F(FirmFormsTest, AFailedWriteShowsTheErrorAndKeepsTheDialogWithItsEntries)
{
    // SQLite aborts any insert into dolmConfig with this text, so the entries pass the checks and
    // the save fails only while writing.
    db().exec(QStringLiteral("create trigger refuse_keys before insert on dolmConfig "
                             "begin select raise(abort, 'no keys'); end"));
    TBulstatForm form(2011, recordingPickers());
    form.SetValues(ReadBulstatValues(op(), TDataMod::IniFileName()));
    form.show();
    form.ed_FirmName->setText(QStringLiteral("Фирма ООД"));
    form.ed_Bulstat->setText(QStringLiteral("123456786"));
    form.ed_PostCode->setText(QStringLiteral("4000"));
    form.ed_NKID2008->setText(QStringLiteral("4711"));
    const QStringList before = dump(QStringLiteral("dolmConfig")) + dump(QStringLiteral("dolmVedom"));

    form.btn_OK->click();

    const QStringList shown = sink.texts(RecordingMessageSink::Kind::Exception);
    // One message in total and one of the exception kind: the error is reported once, with nothing
    // else beside it.
    ASSERT_EQ(sink.messages().size(), 1u);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("no keys"))) << shown.first().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(form.ed_FirmName->text(), QStringLiteral("Фирма ООД"));
    EXPECT_EQ(form.ed_PorN2010->text(), QStringLiteral("51"));
    // Both rows were derived from 4711 before the write failed, and they stay like the typed
    // entries.
    EXPECT_EQ(form.ed_PorN2011->text(), QStringLiteral("53"));
    // The tables equal the earlier copy, so a save that fails part way leaves nothing behind.
    EXPECT_EQ(dump(QStringLiteral("dolmConfig")) + dump(QStringLiteral("dolmVedom")), before);
    EXPECT_EQ(dataMod->FirmName(), QStringLiteral("Firm"));
}

TEST_F(FirmFormsTest, ASaveStoresTheFirmAndTheDataModuleShowsItsNewName)
{
    TBulstatForm form(2011, recordingPickers());
    form.SetValues(ReadBulstatValues(op(), TDataMod::IniFileName()));
    form.show();
    // The blanks around the name are cut off before it is stored; the data module is expected to
    // give Фирма ООД.
    form.ed_FirmName->setText(QStringLiteral("  Фирма ООД "));
    form.ed_FirmTown->setText(QStringLiteral("Варна"));
    form.ed_Bulstat->setText(QStringLiteral("123456786"));
    form.ed_PostCode->setText(QStringLiteral("9000"));
    form.ed_NKID2008->setText(QStringLiteral("4711"));
    // Name and town both change in this save, yet the signal must come once.
    int renamed = 0;
    QObject::connect(dataMod.get(), &TDataMod::firmNamesChanged, [&renamed] { ++renamed; });

    form.btn_OK->click();

    EXPECT_TRUE(sink.messages().empty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(renamed, 1);
    EXPECT_EQ(dataMod->FirmName(), QStringLiteral("Фирма ООД"));
    EXPECT_EQ(dataMod->FirmTown(), QStringLiteral("Варна"));
    // Marked stale first, so that GetFirmaInfo reads the firm again and the checks see what was
    // stored.
    op().MarkFirmaStale();
    TFirmaInfo info;
    op().GetFirmaInfo(info);
    EXPECT_EQ(info.PostCode, 9000);
    // This row was not typed in; the save derived 53 from the NKID code 4711.
    EXPECT_EQ(info.porN_2011, 53);
}

// ---- The wizard ----

class RecordingPrompts final : public IMonthDataPrompts
{
public:
    // Notes the asked range as "first..last" in ISO dates and answers as if the months had been
    // accepted, without opening a window.
    bool EditMonthData(QDate First, QDate Last) override
    {
        asked << First.toString(Qt::ISODate) + QStringLiteral("..") + Last.toString(Qt::ISODate);
        return true;
    }
    bool EditPastMonths(QDate, const QString &) override { return false; }
    QStringList asked;
};

TEST_F(FirmFormsTest, TheWizardWalksItsFourPagesWithItsButtons)
{
    // The date comes from a function, so the test does not depend on the real day. The firm link
    // is left empty, as it is not clicked here.
    TStartWizardForm wizard([] { return QDate(2024, 3, 15); }, {});
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Добре дошли!"));
    struct Expected {
        int page;
        bool backEnabled;
        const char *next;
    };
    // Page() counts from 1 and the stacked widget from 0, hence the minus one. The trace names the
    // page, since failures on different pages point to the same lines.
    const auto check = [&](const Expected &e) {
        SCOPED_TRACE(e.page);
        EXPECT_EQ(wizard.Page(), e.page);
        EXPECT_EQ(wizard.Pages->currentIndex(), e.page - 1);
        EXPECT_EQ(wizard.btn_Back->isEnabled(), e.backEnabled);
        EXPECT_EQ(wizard.btn_Next->text(), QString::fromUtf8(e.next));
    };
    check({1, false, "Следващ >>"});
    const QLabel *welcome = wizard.Pages->widget(0)->findChild<QLabel *>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->text().contains(ProductTitle()));
    wizard.btn_Next->click();
    check({2, true, "Следващ >>"});
    EXPECT_TRUE(wizard.Pages->currentWidget()->isAncestorOf(wizard.btn_Firma));
    wizard.btn_Next->click();
    check({3, true, "Следващ >>"});
    EXPECT_TRUE(wizard.Pages->currentWidget()->isAncestorOf(wizard.btn_MRZ));
    // Going back to page 2 must leave the buttons as they were there. Two clicks on Next then lead
    // past page 3 to the last page.
    wizard.btn_Back->click();
    check({2, true, "Следващ >>"});
    wizard.btn_Next->click();
    wizard.btn_Next->click();
    check({4, true, "Край"});
    const QLabel *done = wizard.Pages->widget(3)->findChild<QLabel *>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text(), QStringLiteral("Поздравления! Настройката приключи.\r\n\r\nПриятна работа!"));
    // On the last page the same button accepts the dialog instead of turning the page.
    wizard.btn_Next->click();
    EXPECT_EQ(wizard.result(), int(QDialog::Accepted));

    // The first wizard has already finished with Accepted, so cancelling is tried on a new one.
    TStartWizardForm cancelled([] { return QDate(2024, 3, 15); }, {});
    cancelled.btn_Cancel->click();
    EXPECT_EQ(cancelled.result(), int(QDialog::Rejected));
}

TEST_F(FirmFormsTest, TheWizardsLinksOpenTheFirmAndTheSixMonthsBeforeToday)
{
    RecordingPrompts prompts;
    // Declared after `prompts`, so it is destroyed first and the recorder outlives its
    // installation.
    ScopedMonthDataPrompts installed(&prompts);
    QWidget *firmParent = nullptr;
    TStartWizardForm wizard([] { return QDate(2024, 3, 15); }, [&firmParent](QWidget *parent) { firmParent = parent; });
    wizard.SetPage(2);
    wizard.btn_Firma->click();
    // The wizard passes itself as the parent, so the firm window can open above it.
    EXPECT_EQ(firmParent, &wizard);
    wizard.SetPage(3);
    wizard.btn_MRZ->click();
    // For 15 March 2024 the current month is left out: the last month is February and the first is
    // September 2023. Both ends are given as the first day of a month.
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("2023-09-01..2024-02-01")});

    // On 31 January the whole range falls in the year before, July to December 2024, and the day
    // of the month does not shift it. The button works here without its page being turned to.
    TStartWizardForm january([] { return QDate(2025, 1, 31); }, {});
    january.btn_MRZ->click();
    EXPECT_EQ(prompts.asked.last(), QStringLiteral("2024-07-01..2024-12-01"));
}

TEST_F(FirmFormsTest, TheWizardIsMarkedShownByEveryShowing)
{
    int opened = 0;
    TStartWizard wizard([] { return QDate(2024, 3, 15); }, [](QWidget *) {});
    EXPECT_FALSE(wizard.ShownThisRun());
    {
        // The inner scope removes this driver before the second one is set up.
        ModalDriver<TStartWizardForm> driver([&opened](TStartWizardForm &form) {
            ++opened;
            form.btn_Cancel->click();
        });
        wizard.ShowModal(nullptr);
    }
    EXPECT_EQ(opened, 1);
    // Cancelling counts as shown too: the flag records that the wizard was opened, not that it was
    // finished.
    EXPECT_TRUE(wizard.ShownThisRun());
    {
        ModalDriver<TStartWizardForm> driver([&opened](TStartWizardForm &form) {
            ++opened;
            form.reject();
        });
        // ShowModal opens the wizard again although the flag is set, so a caller that wants it
        // once per run must ask ShownThisRun first.
        wizard.ShowModal(nullptr);
    }
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(wizard.ShownThisRun());
}

} // namespace
