/*
 * Drives the preview form of declaration 6 against a real table, a recording message sink and an
 * ini file in the test folder. The form gets its surroundings as one Services bundle, whose
 * callbacks regenerate the record and supply the printer. Tests either open the form directly and
 * click its buttons, or run it modally through ShowDekl6Preview with a ModalDriver acting inside.
 * The results are read back from the database, the ini file, the shown messages and the recorded
 * print previews.
 */
#include "TDekl6PreviewForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "Dekl6Fixture.h"
#include "Dekl6Text.h"
#include "EQdException.h"
#include "ModalDriver.h"
#include "OperatorFixture.h"
#include "QStringPrinter.h"
#include "RecordingPreviewWindow.h"
#include "TIniFile.h"
#include "TMvkPrintPrw.h"
#include "TVedomostWriter.h"

namespace {

class TDekl6PreviewFormTest : public OperatorFixture
{
protected:
    // The first block gets correction 1 and the second gets kind 0, so the lists have both a set
    // correction and a kind without a matching entry to show.
    void SetUp() override
    {
        OperatorFixture::SetUp();
        TDekl6Record record = MonthlyDekl6Record();
        record.Blocks[0].Correction = 1;
        record.Blocks[1].Kind = 0;
        StoreDekl6Record(db(), record);
    }
    TDekl6PreviewForm::Services services()
    {
        // The callbacks capture the fixture, so a form must not outlive it; the forms here are
        // locals of the tests or live inside the modal call.
        return {db(),
                [this](int year, int month) {
                    // The call is noted before the possible throw, so failed regenerations are
                    // counted too. The throw comes before the store, which leaves the previous
                    // record in the table.
                    regenerated << QStringLiteral("%1 %2").arg(year).arg(month);
                    if (!regenerationError.isEmpty())
                        throw EQdException(regenerationError);
                    TDekl6Record record = MonthlyDekl6Record();
                    // The changed F4 is what tells a regenerated record from the one stored in
                    // SetUp.
                    record.F4 = QStringLiteral("new@firma.bg");
                    StoreDekl6Record(db(), record);
                },
                [this]() -> TMvkPrintPrw & { return printer; },
                iniFile()};
    }
    QString iniFile() const { return folder() + QStringLiteral("dolm.ini"); }
    QString printType() const
    {
        return TIniFile(iniFile()).ReadString(QStringLiteral("Dekl6"), QStringLiteral("PrintType"), QString());
    }
    void setPrintType(const QString &type)
    {
        TIniFile(iniFile()).WriteString(QStringLiteral("Dekl6"), QStringLiteral("PrintType"), type);
    }
    // The record as the checks pass it, but for the date of block 3.
    void makeValid()
    {
        db().exec(QStringLiteral("update dolmDisk6 set F24=4, F17=0"));
    }
    // Reads from the database and not from the form, so edits that are not yet saved do not show.
    // At least one record must exist, since front() of an empty list is undefined.
    TDekl6Record stored() const { return ReadDekl6Records(db()).front(); }
    static void type(QLineEdit *edit, const QString &text)
    {
        // Selecting everything first makes the typed keys replace the old text. No Enter is
        // pressed and the focus stays in the box, so editingFinished has to be emitted by hand.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    }
    static void choose(QComboBox *list, int index)
    {
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent explicitly to make the form treat this as a real choice.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    void open(TDekl6PreviewForm &form)
    {
        // The window is activated as well as shown because several tests look at which box has the
        // focus.
        form.show();
        form.activateWindow();
    }

    TMvkPrintPrw printer;
    QStringList regenerated;
    QString regenerationError;
};

TEST_F(TDekl6PreviewFormTest, TheListsShowTheStoredCodesAndStoreTheChosenOnes)
{
    TDekl6PreviewForm form(services(), 2007, 3);
    open(form);
    EXPECT_TRUE(form.FundMember()->isChecked());
    EXPECT_EQ(form.CorrectionList(0)->currentText(), QStringLiteral("К"));
    EXPECT_EQ(form.CorrectionList(1)->currentText(), QStringLiteral("0"));
    EXPECT_EQ(form.KindList(0)->currentText(), QStringLiteral("3-изплатено"));
    EXPECT_EQ(form.KindList(1)->currentIndex(), -1) << "kind 0: no selection";
    EXPECT_EQ(form.KindList(2)->currentText(), QStringLiteral("2-начислено"));
    EXPECT_EQ(form.FieldBox(QStringLiteral("F1"))->text(), QStringLiteral("121212120"));
    EXPECT_EQ(form.DateBox(2)->text(), QStringLiteral("вчера")) << "a text that is no date stays visible";
    EXPECT_EQ(form.CodeLabel()->text(), QStringLiteral("Булстат №:"));
    EXPECT_FALSE(form.RegenerateButton()->isHidden());

    choose(form.CorrectionList(0), 0);
    // List positions are not the stored codes: position 3 of this list must end up as kind 4 in
    // the record.
    choose(form.KindList(1), 3);
    form.FundMember()->click();
    // The choices must have put the record into edit state; without that, closing would have no
    // change to ask about.
    ASSERT_TRUE(form.Record().state() == TDataSetState::Edit);
    // The answer has to be ready before the click, because the question is asked and answered
    // while click() runs.
    sink.answer(mrYes);
    form.CloseButton()->click();

    const TDekl6Record after = stored();
    EXPECT_EQ(after.Blocks[0].Correction, 0);
    EXPECT_EQ(after.Blocks[1].Kind, 4);
    // The third block was not touched, so its kind must survive the saving of the others.
    EXPECT_EQ(after.Blocks[2].Kind, 2);
    EXPECT_EQ(after.F3, 0);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Желаете ли да запазите последните промени?")});
}

TEST_F(TDekl6PreviewFormTest, TheAnnualFaceKeepsOnlyBlockFourOpen)
{
    // SetUp has already stored a monthly record, and stored() and the form should meet the annual
    // one only.
    db().exec(QStringLiteral("delete from dolmDisk6"));
    StoreDekl6Record(db(), AnnualDekl6Record());
    TDekl6PreviewForm form(services(), 2008, 13);
    open(form);
    EXPECT_EQ(form.CodeLabel()->text(), QStringLiteral("ЕГН/ЛНЧ: "));
    EXPECT_TRUE(form.RegenerateButton()->isHidden());
    // The first block's kind list stays empty here, while the second block's has four entries
    // although it is disabled too.
    EXPECT_EQ(form.KindList(0)->count(), 0);
    EXPECT_EQ(form.KindList(1)->count(), 4);
    // Blocks are counted from 0, so 0 to 2 are the three closed ones and index 3 is block four.
    for (int b = 0; b < 3; ++b) {
        EXPECT_FALSE(form.MonthBox(b)->isEnabled()) << b;
        EXPECT_FALSE(form.YearBox(b)->isEnabled()) << b;
        EXPECT_FALSE(form.KindList(b)->isEnabled()) << b;
    }
    EXPECT_TRUE(form.MonthBox(3)->isEnabled());
    EXPECT_TRUE(form.KindList(3)->isEnabled());
    EXPECT_EQ(form.MonthBox(0)->text(), QStringLiteral("13"));
}

TEST_F(TDekl6PreviewFormTest, WritingChecksTheNameAndTheBlocksThenHandsBackThePeriod)
{
    makeValid();
    // Sets up two faults at once, a prompt text in place of the name and a date in F22 that will
    // be refused, to show that the checks run one after the other.
    db().exec(QStringLiteral("update dolmDisk6 set F2=?, F22=?"),
              {QStringLiteral("(Попълнете трите имена на самоосигуряващия се)"), QStringLiteral("15.04.2007")});
    QWidget *focusedAfterName = nullptr;
    QWidget *focusedAfterDate = nullptr;
    // The driver must exist before ShowDekl6Preview is called: that call blocks until the form
    // closes, and the steps run inside it.
    ModalDriver<TDekl6PreviewForm> preview([&](TDekl6PreviewForm &form) {
        // The first click stops at the name and the second at the date of the third block, turning
        // to page 1 to show it. Each refusal leaves the form open with the faulty box focused;
        // only the third click closes it.
        form.WriteButton()->click();
        focusedAfterName = form.focusWidget();
        EXPECT_EQ(form.FieldBox(QStringLiteral("F2")), focusedAfterName);
        type(form.FieldBox(QStringLiteral("F2")), QStringLiteral("FIRMA OOD"));
        form.WriteButton()->click();
        focusedAfterDate = form.focusWidget();
        EXPECT_EQ(form.DateBox(2), focusedAfterDate);
        EXPECT_EQ(form.Pages()->currentIndex(), 1);
        type(form.DateBox(2), QStringLiteral("1.3.2007"));
        form.WriteButton()->click();
    });
    int year = 2007;
    int month = 3;
    const TSaveOptions options = TDekl6PreviewForm::ShowDekl6Preview(year, month, services());
    EXPECT_TRUE(preview.ran());
    EXPECT_TRUE(options.Accepted);
    EXPECT_FALSE(options.Corrective);
    EXPECT_EQ(year, 2007);
    EXPECT_EQ(month, 3);
    // Exactly one message for each refused click, in the order of the checks.
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("Въведете 3-те имена на самоосигуряващия се"),
                                         QStringLiteral("Задайте валидна дата на изплащане/начисляване")}));
    EXPECT_EQ(stored().F2, QStringLiteral("FIRMA OOD"));
    EXPECT_EQ(stored().Blocks[2].Date, QStringLiteral("1.3.2007"));
}

TEST_F(TDekl6PreviewFormTest, ClosingWithAChangeAsksAndNoDropsIt)
{
    ModalDriver<TDekl6PreviewForm> preview([](TDekl6PreviewForm &form) {
        type(form.AmountBox(0, 14), QStringLiteral("99.5"));
        form.CloseButton()->click();
    });
    sink.answer(mrNo);
    int year = 2007;
    int month = 3;
    EXPECT_FALSE(TDekl6PreviewForm::ShowDekl6Preview(year, month, services()).Accepted);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Желаете ли да запазите последните промени?")});
    // The amount typed into box 14 of the first block is looked up as Amounts[4]; 210.125 instead
    // of 99.5 shows that the edit was dropped.
    EXPECT_DOUBLE_EQ(stored().Blocks[0].Amounts[4], 210.125);
}

TEST_F(TDekl6PreviewFormTest, RegenerationAsksThenShowsTheNewRecord)
{
    TDekl6PreviewForm form(services(), 2007, 3);
    open(form);
    sink.answer(mrNo);
    form.RegenerateButton()->click();
    // After the answer No the callback must not have been called at all.
    EXPECT_TRUE(regenerated.isEmpty());

    sink.answer(mrYes);
    form.RegenerateButton()->click();
    EXPECT_EQ(regenerated, QStringList{QStringLiteral("2007 3")});
    EXPECT_EQ(form.FieldBox(QStringLiteral("F4"))->text(), QStringLiteral("new@firma.bg"));
    EXPECT_EQ(sink.texts().front(),
              QStringLiteral("Всички ръчно сменени суми ще се изгубят.\n\rДа се прегенерират ли данните?"));

    // A failed regeneration shows the record kept.
    regenerationError = QStringLiteral("грешка");
    // The callback now throws before it stores anything, so the table still holds the record of
    // the successful run.
    sink.answer(mrYes);
    form.RegenerateButton()->click();
    // The record must be open again after the error, otherwise the form would be left without
    // data.
    EXPECT_TRUE(form.Record().active());
    EXPECT_EQ(form.FieldBox(QStringLiteral("F4"))->text(), QStringLiteral("new@firma.bg"));
}

TEST_F(TDekl6PreviewFormTest, ThePrintTypeIsReadInAnyCaseAndWrittenOnClose)
{
    struct Case {
        const char *stored;
        bool graphic;
    } cases[] = {{"GRAPH", true}, {"Text", false}, {"", true}, {"other", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        setPrintType(QString::fromLatin1(c.stored));
        // For the empty case the key is removed, so the form meets an ini file without PrintType
        // and falls back to graphic.
        if (!*c.stored)
            TIniFile(iniFile()).DeleteKey(QStringLiteral("Dekl6"), QStringLiteral("PrintType"));
        TDekl6PreviewForm form(services(), 2007, 3);
        open(form);
        EXPECT_EQ(form.GraphicChoice()->isChecked(), c.graphic);
        EXPECT_EQ(form.TextChoice()->isChecked(), !c.graphic);
        form.CloseButton()->click();
        // Closing writes the choice in its own spelling, not the text that was read: "GRAPH"
        // becomes "graph" and "other" becomes "text".
        EXPECT_EQ(printType(), c.graphic ? QStringLiteral("graph") : QStringLiteral("text"));
    }
}

TEST_F(TDekl6PreviewFormTest, PrintingChecksWithoutDatesAndShowsTheChosenPrintout)
{
    makeValid();
    RecordingPreviewWindow window;
    TDekl6PreviewForm form(services(), 2007, 3);
    open(form);
    form.TextChoice()->click();
    // The third block's date is still no valid date after makeValid, yet printing goes through
    // without a message, unlike writing.
    form.PrintButton()->click();
    ASSERT_EQ(window.showings().size(), 1u);
    TVedomostWriter writer;
    // The expected bytes are built from the stored record with the same line builder and writer,
    // so this checks that the form passes on the right record, not the layout itself.
    writer.WriteLines(Dekl6TextLines(stored()));
    EXPECT_EQ(window.showings()[0].textBytes, writer.Bytes());

    form.GraphicChoice()->click();
    form.PrintButton()->click();
    ASSERT_EQ(window.showings().size(), 2u);
    EXPECT_EQ(window.showings()[1].kind, TSprVid::svOwnerDraw);
    EXPECT_EQ(window.showings()[1].title, QStringLiteral("Декларация 6"));
    EXPECT_TRUE(sink.texts().isEmpty());

    // A refused block prints nothing and focuses its box.
    choose(form.KindList(1), 0);
    // With the first kind chosen for this block, an amount of 5 in box 16 is refused. The count of
    // previews stays at 2.
    type(form.AmountBox(1, 16), QStringLiteral("5"));
    form.PrintButton()->click();
    EXPECT_EQ(window.showings().size(), 2u);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Поле 16 трябва да е със стойност 0")});
    EXPECT_EQ(form.focusWidget(), form.AmountBox(1, 16));
}

} // namespace
