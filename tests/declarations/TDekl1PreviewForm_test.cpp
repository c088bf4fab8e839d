/*
 * Drives the Declaration 1 preview form over stored dolmDisk rows and compares what the widgets
 * show, what the form's dataset holds and what reaches the database. SetUp stores a firm and four
 * records for March 2011. A test then builds the form with generator() as its regeneration
 * callback and opens it, or lets the static ShowDekl1Preview run it modally. Questions and
 * warnings land in the fixture's sink, so an answer must be set before the click that raises the
 * question. Edits stay pending in the dataset until they are posted, which is why several tests
 * check both Rows() and stored().
 */
#include "TDekl1PreviewForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DiskRecordBuilder.h"
#include "EQdException.h"
#include "ModalDriver.h"
#include "OperatorFixture.h"
#include "QStringPrinter.h"
#include "TDekl1ChoiceForm.h"
#include "TFirmaInfo.h"

namespace {

constexpr int Year = 2011;
constexpr int Month = 3;

// March 2011 with four records: three of the family ИВАНОВ (Vid 1 to 3) and one
// ПЕТРОВ (Vid 4) whose change flag is 5; the firm's activity row agrees with its code.
class TDekl1PreviewFormTest : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        TFirmaInfo firm;
        firm.Bulstat = QStringLiteral("121212120");
        firm.NKID2008 = QStringLiteral("0113");
        // Row 1 is the number the form accepts for activity 0113.
        // TheActivityRowWarningBlocksWriting saves 2 instead and gets the warning, so the writing
        // tests depend on this value.
        firm.porN_2011 = 1;
        op().SaveFirmaInfo(firm);
        const char *people[][3] = {{"7501011234", "ИВАНОВ", "Иван Иванов"},
                                   {"7602021234", "ИВАНОВ", "Петър Иванов"},
                                   {"7703031234", "ИВАНОВ", "Георги Иванов"},
                                   {"8002023456", "ПЕТРОВ", "Петър Петров"}};
        int vid = 0;
        for (const auto &person : people) {
            // The pre-increment makes Vid run from 1 to 4 in the order of the table, and the tests
            // identify records by these numbers.
            TDiskRecord record = FullDiskRecord(++vid, Year, Month, QString::fromLatin1(person[0]));
            record.set(QStringLiteral("F6"), QString::fromUtf8(person[1]));
            record.set(QStringLiteral("Ime"), QString::fromUtf8(person[2]));
            // The form refuses to post a record whose F13 is neither 1 nor 0, so each record needs
            // a valid value here before other fields can be edited and posted.
            record.set(QStringLiteral("F13"), 1);
            record.set(QStringLiteral("F94"), vid == 4 ? 5 : 0);
            StoreDiskRecord(db(), record);
        }
    }
    // The month is set before the window is shown, so the form already knows its records when it
    // appears. Activating the window lets the focus and keyboard steps work on it.
    void open(TDekl1PreviewForm &form)
    {
        form.SetYearMonth(Year, Month);
        form.show();
        form.activateWindow();
    }
    // Reads the table directly and not the form's dataset, so a pending edit is invisible here
    // until it is posted. The column name is inserted into the text because SQL placeholders can
    // bind values but not identifiers.
    QVariant stored(int vid, const char *field) const
    {
        return db().scalar(QStringLiteral("select %1 from dolmDisk where Vid = ? and F1 = ? and F2 = ?")
                               .arg(QLatin1String(field)),
                           {vid, Month, Year});
    }
    int storedCount() const
    {
        return db().scalar(QStringLiteral("select count(*) from dolmDisk where F1 = ? and F2 = ?"), {Month, Year})
            .toInt();
    }
    static int vid(TDekl1PreviewForm &form) { return form.Rows().fieldByName(QStringLiteral("Vid")).asInteger(); }
    // Sends real key events, so the widget's own filtering and length limit apply, which setText
    // would not exercise in the same way. Selecting the old text first makes the first key replace
    // it. It is static so that the callbacks of the modal tests can use it without the fixture
    // object. A widget that is not a QLineEdit fails the test but returns only from this helper.
    static void type(QWidget *widget, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(widget);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // No Enter key is sent and the focus stays in the field, so the end of editing has to be
        // signalled by hand for the form to take the text over.
        emit edit->editingFinished();
    }
    // Builds the callback that the form runs to regenerate a month. It notes its arguments in
    // generated, then either throws or replaces the four records with a single one. It captures
    // the fixture by pointer, so the form must not outlive the test.
    TDekl1PreviewForm::Generator generator()
    {
        return [this](int year, int month, bool Force) {
            generated << QStringLiteral("%1 %2 %3").arg(year).arg(month).arg(Force);
            // Throwing before the delete leaves the old records in place, which
            // AFailedRegenerationShowsTheKeptRecords relies on.
            if (!generationError.isEmpty())
                throw EQdException(generationError);
            db().exec(QStringLiteral("delete from dolmDisk where F1 = ? and F2 = ?"), {Month, Year});
            TDiskRecord record = FullDiskRecord(1, Year, Month, QStringLiteral("9001011234"));
            record.set(QStringLiteral("F6"), QStringLiteral("НОВ"));
            StoreDiskRecord(db(), record);
        };
    }

    // One entry per call, as year, month and the Force flag: a forced run for March 2011 reads
    // "2011 3 1". An empty list proves that the callback was not reached.
    QStringList generated;
    // When this is not empty, the callback fails with it as the exception text.
    QString generationError;
};

TEST_F(TDekl1PreviewFormTest, ShowsTheMonthsFirstRecordOnTheFirstPage)
{
    TDekl1PreviewForm form(op(), generator());
    open(form);
    // Leaving the first page and then hiding and showing the form proves that showing it again
    // returns to page 0, and not merely that it starts there.
    form.Pages()->setCurrentIndex(2);
    form.hide();
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Декларация 1 - \"Данни за осигуреното лице\""));
    EXPECT_EQ(form.Pages()->currentIndex(), 0);
    QStringList tabs;
    for (int i = 0; i < form.Pages()->count(); ++i)
        tabs << form.Pages()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Месечна информация"), QStringLiteral("Социално осигуряване"),
                                 QStringLiteral("Здравно осигуряване"), QStringLiteral("Ведомост")}));
    EXPECT_EQ(form.ActivityRowLabel()->text(), QStringLiteral("1"));
    EXPECT_EQ(form.Rows().recordCount(), 4);
    EXPECT_EQ(form.HeaderLabel(QStringLiteral("F4"))->text(), QStringLiteral("7501011234"));
    EXPECT_EQ(form.HeaderLabel(QStringLiteral("F6"))->text(), QStringLiteral("ИВАНОВ"));
    EXPECT_EQ(form.HeaderLabel(QStringLiteral("Ime"))->text(), QStringLiteral("Иван Иванов"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(form.FieldWidget(QStringLiteral("F12")))->text(), QStringLiteral("12"));
    EXPECT_EQ(form.F36Box()->text(), QStringLiteral("36.25"));
    EXPECT_EQ(form.RegenerateButton()->text(), QStringLiteral("Опресняване на \nинформацията в\nдекларацията"));
    EXPECT_FALSE(form.NavigatorButton(QStringLiteral("Prior"))->isEnabled());
    EXPECT_FALSE(form.NavigatorButton(QStringLiteral("Post"))->isEnabled());
    // F80 and F79 hold 80 and 79: neither box is checked.
    EXPECT_FALSE(form.Check12_4()->isChecked());
    EXPECT_FALSE(form.Check5_3()->isChecked());
}

TEST_F(TDekl1PreviewFormTest, AnUnknownChangeFlagShowsRegularAndIsStoredAsZero)
{
    TDekl1PreviewForm form(op(), generator());
    open(form);
    // The last record is the one whose F94 is 5, a value that the change flag list does not know.
    form.NavigatorButton(QStringLiteral("Last"))->click();
    ASSERT_EQ(vid(form), 4);
    EXPECT_EQ(form.ChangeFlag()->currentText(), QStringLiteral("редовни данни"));
    form.Check12_4()->click();
    EXPECT_EQ(form.Rows().state(), TDataSetState::Edit);
    form.NavigatorButton(QStringLiteral("Post"))->click();
    // The post writes the shown state back, so the 5 becomes 0. F80 goes from 80 to 1 for the
    // checked box, F79 from 79 to 0 for the unchecked one, and F47 takes 12, the value F12 holds.
    EXPECT_EQ(stored(4, "F94").toInt(), 0);
    EXPECT_EQ(stored(4, "F80").toInt(), 1);
    EXPECT_EQ(stored(4, "F79").toInt(), 0);
    EXPECT_EQ(stored(4, "F47").toInt(), 12);
}

TEST_F(TDekl1PreviewFormTest, TheDeletingFlagAsksFirst)
{
    struct Case {
        const char *name;
        int answer;
        const char *shown;
        int stored;
    };
    const Case cases[] = {{"no_goes_back_to_regular", mrNo, "редовни данни", 0},
                          {"yes_deletes", mrYes, "заличаващи данни", 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases work on record 1 with a new form, the second starting from the 0 that the
        // first one posted.
        TDekl1PreviewForm form(op(), generator());
        open(form);
        sink.clear();
        sink.answer(c.answer);
        form.ChangeFlag()->setCurrentIndex(2);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand to trigger the question.
        emit form.ChangeFlag()->activated(2);
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Наистина ли желаете да заличите подадена декларация?")});
        EXPECT_EQ(form.ChangeFlag()->currentText(), QString::fromUtf8(c.shown));
        // Refusing also leaves the record in edit state: the list goes back to regular data and
        // the post then stores 0.
        EXPECT_EQ(form.Rows().state(), TDataSetState::Edit);
        form.NavigatorButton(QStringLiteral("Post"))->click();
        EXPECT_EQ(stored(1, "F94").toInt(), c.stored);
    }
}

TEST_F(TDekl1PreviewFormTest, ARefusedF13BringsItsPageAndKeepsTheFormOpen)
{
    TDekl1PreviewForm form(op(), generator());
    open(form);
    form.Pages()->setCurrentIndex(3);
    type(form.FieldWidget(QStringLiteral("F13")), QStringLiteral("2"));
    // The page is set again after typing, so that ending on page 0 can only be the work of the
    // refused write.
    form.Pages()->setCurrentIndex(3);
    sink.clear();
    form.WriteButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Допустимите стойности за поле 13 са 1 и 0")});
    EXPECT_EQ(form.Pages()->currentIndex(), 0);
    EXPECT_EQ(form.focusWidget(), form.FieldWidget(QStringLiteral("F13")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Rows().state(), TDataSetState::Edit);
    // The refused 2 stays in the dataset for the user to correct, while the table still holds the
    // 1 from SetUp.
    EXPECT_EQ(form.Rows().fieldByName(QStringLiteral("F13")).asInteger(), 2);
    EXPECT_EQ(stored(1, "F13").toInt(), 1);
}

TEST_F(TDekl1PreviewFormTest, TheF36BoxTakesDigitsAndThePoint)
{
    TDekl1PreviewForm form(op(), generator());
    open(form);
    form.Pages()->setCurrentIndex(2);
    // The letters are dropped key by key, so "1x2a3.5" arrives as 123.5. F51 is then 33.25 + 123.5
    // = 156.75 without any post.
    type(form.F36Box(), QStringLiteral("1x2a3.5"));
    EXPECT_EQ(form.F36Box()->text(), QStringLiteral("123.5"));
    EXPECT_DOUBLE_EQ(form.Rows().fieldByName(QStringLiteral("F36")).asFloat(), 123.5);
    // F51 follows at once: F33 (33.25) and F36.
    EXPECT_DOUBLE_EQ(form.Rows().fieldByName(QStringLiteral("F51")).asFloat(), 156.75);
    // Both points pass the key filter, but the text is no number, so F36 becomes 0 instead of
    // keeping the earlier 123.5.
    type(form.F36Box(), QStringLiteral("1.2.3"));
    EXPECT_DOUBLE_EQ(form.Rows().fieldByName(QStringLiteral("F36")).asFloat(), 0);
    // Fourteen digits are typed and the box keeps the first ten.
    type(form.F36Box(), QStringLiteral("12345678901234"));
    EXPECT_EQ(form.F36Box()->text(), QStringLiteral("1234567890"));
    form.NavigatorButton(QStringLiteral("Post"))->click();
    EXPECT_DOUBLE_EQ(stored(1, "F36").toDouble(), 1234567890);
}

TEST_F(TDekl1PreviewFormTest, FindsTheNthOfEqualEntries)
{
    TDekl1PreviewForm form(op(), generator());
    open(form);
    QComboBox *families = form.FindList(QStringLiteral("F6"));
    ASSERT_EQ(families->count(), 4);
    EXPECT_EQ(families->itemText(0), QStringLiteral("ИВАНОВ"));
    EXPECT_EQ(families->itemText(3), QStringLiteral("ПЕТРОВ"));
    struct Case {
        const char *name;
        const char *field;
        int entry;
        int vid;
    };
    // Entries are sorted by text and equal texts stay separate, so the position decides which
    // record is meant: entry 1 of F6 is the second ИВАНОВ, Vid 2. Among the full names Георги
    // Иванов sorts first, which makes entry 0 lead to Vid 3.
    const Case cases[] = {{"second_of_three_family_names", "F6", 1, 2},
                          {"third_of_three_family_names", "F6", 2, 3},
                          {"other_family_name", "F6", 3, 4},
                          {"full_names_sorted", "Ime", 0, 3},
                          {"egn", "F4", 3, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString field = QLatin1String(c.field);
        // Going back to the first record makes each case show a real move from Vid 1.
        form.NavigatorButton(QStringLiteral("First"))->click();
        form.FindButton(field)->click();
        QComboBox *list = form.FindList(field);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->currentText(), QString());
        list->hidePopup();
        emit list->activated(c.entry);
        EXPECT_EQ(vid(form), c.vid);
    }
    // A typed text finds the first record that has it.
    form.NavigatorButton(QStringLiteral("Last"))->click();
    form.FindButton(QStringLiteral("F4"))->click();
    form.FindList(QStringLiteral("F4"))->hidePopup();
    form.FindList(QStringLiteral("F4"))->setEditText(QStringLiteral("7602021234"));
    EXPECT_EQ(vid(form), 2);
}

TEST_F(TDekl1PreviewFormTest, FindingWaitsForARefusedEdit)
{
    TDekl1PreviewForm form(op(), generator());
    open(form);
    type(form.FieldWidget(QStringLiteral("F13")), QStringLiteral("5"));
    sink.clear();
    // Opening a search first tries to post the pending edit. The 5 in F13 is refused, so the list
    // stays hidden and the current record does not change.
    form.FindButton(QStringLiteral("F6"))->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Допустимите стойности за поле 13 са 1 и 0")});
    EXPECT_FALSE(form.FindList(QStringLiteral("F6"))->isVisible());
    EXPECT_EQ(vid(form), 1);
}

TEST_F(TDekl1PreviewFormTest, RegenerationAsksThenReplacesTheRecords)
{
    TDekl1PreviewForm form(op(), generator());
    open(form);
    sink.answer(mrNo);
    form.RegenerateButton()->click();
    EXPECT_TRUE(generated.isEmpty());
    EXPECT_EQ(form.Rows().recordCount(), 4);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Всички ръчно направени корекции на информацията за "
                                                       "дискетата\n\rще се изгубят. Да се прегенерират ли данните?")});

    sink.answer(mrYes);
    form.RegenerateButton()->click();
    EXPECT_EQ(generated, QStringList{QStringLiteral("2011 3 1")});
    EXPECT_EQ(form.Rows().recordCount(), 1);
    EXPECT_EQ(form.HeaderLabel(QStringLiteral("F6"))->text(), QStringLiteral("НОВ"));
    // The search lists are rebuilt along with the records, from four entries to one.
    EXPECT_EQ(form.FindList(QStringLiteral("F6"))->count(), 1);
}

TEST_F(TDekl1PreviewFormTest, AFailedRegenerationShowsTheKeptRecords)
{
    TDekl1PreviewForm form(op(), generator());
    open(form);
    generationError = QStringLiteral("Фирмата не дължи никакви осигуровки");
    sink.answer(mrYes);
    form.RegenerateButton()->click();
    // The text may arrive as an exception or as an ordinary message, and either is accepted. What
    // matters more is that the dataset is open again afterwards with the four old records.
    EXPECT_TRUE(sink.texts(RecordingMessageSink::Kind::Exception).contains(generationError) ||
                sink.texts().contains(generationError));
    EXPECT_TRUE(form.Rows().active());
    EXPECT_EQ(form.Rows().recordCount(), 4);
}

TEST_F(TDekl1PreviewFormTest, TheActivityRowWarningBlocksWriting)
{
    TFirmaInfo firm;
    op().GetFirmaInfo(firm);
    // The changed row must be saved before the form opens, so that the form meets the mismatch
    // with activity 0113.
    firm.porN_2011 = 2;
    op().SaveFirmaInfo(firm);
    TDekl1PreviewForm form(op(), generator());
    open(form);
    // The driver is there to prove that the dialog does not open. If it did open, rejecting it
    // would keep the test from hanging in a modal loop.
    ModalDriver<TDekl1ChoiceForm> choice([](TDekl1ChoiceForm &dialog) { dialog.reject(); });
    form.WriteButton()->click();
    EXPECT_FALSE(choice.ran());
    ASSERT_EQ(sink.texts().size(), 1);
    EXPECT_TRUE(sink.texts()[0].startsWith(
        QStringLiteral("Поредният номер на икономическа дейност на фирмата не отговаря на НКИД 0113")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Options().Accepted);
}

TEST_F(TDekl1PreviewFormTest, WritingYieldsTheChoiceOfTheDialog)
{
    // Both drivers must exist before ShowDekl1Preview, which returns only after the form has
    // closed. The click on the write button opens the choice dialog inside this callback, and the
    // second driver handles it there.
    ModalDriver<TDekl1PreviewForm> preview([](TDekl1PreviewForm &form) {
        // A pending correction is posted first.
        type(form.FieldWidget(QStringLiteral("F88")), QStringLiteral("950.5"));
        form.WriteButton()->click();
    });
    std::vector<TDekl1ChoiceLine> offered;
    ModalDriver<TDekl1ChoiceForm> choice([&offered](TDekl1ChoiceForm &dialog) {
        // The texts are copied out while the dialog exists. The F4 member merely carries the whole
        // line, which is the F4 value, five spaces and the family name.
        for (int i = 0; i < dialog.Lines()->count(); ++i)
            offered.push_back({{}, dialog.Lines()->item(i)->text(), {}});
        // Item 1 is the record with Vid 2, so the result keeps 1, 3 and 4 in their order.
        dialog.Lines()->item(1)->setCheckState(Qt::Unchecked);
        dialog.WriteButton()->click();
    });
    const TSaveOptions options = TDekl1PreviewForm::ShowDekl1Preview(Year, Month, op(), generator());
    EXPECT_TRUE(options.Accepted);
    EXPECT_FALSE(options.Corrective);
    ASSERT_EQ(options.Records.size(), 3u);
    EXPECT_EQ(options.Records[0].Vid, 1);
    EXPECT_EQ(options.Records[1].Vid, 3);
    EXPECT_EQ(options.Records[2].Vid, 4);
    EXPECT_EQ(options.Records[2].F4, QStringLiteral("8002023456"));
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered[3].F4, QStringLiteral("8002023456     ПЕТРОВ"));
    EXPECT_DOUBLE_EQ(stored(1, "F88").toDouble(), 950.5);
}

TEST_F(TDekl1PreviewFormTest, ClosingDropsTheEditAndYieldsNothing)
{
    ModalDriver<TDekl1PreviewForm> preview([](TDekl1PreviewForm &form) {
        type(form.FieldWidget(QStringLiteral("F88")), QStringLiteral("1"));
        form.CloseButton()->click();
    });
    const TSaveOptions options = TDekl1PreviewForm::ShowDekl1Preview(Year, Month, op(), generator());
    EXPECT_FALSE(options.Accepted);
    // 88.25 is the value F88 had in the stored record, so the typed 1 was dropped and not posted.
    EXPECT_DOUBLE_EQ(stored(1, "F88").toDouble(), 88.25);
    EXPECT_EQ(storedCount(), 4);
}

} // namespace
