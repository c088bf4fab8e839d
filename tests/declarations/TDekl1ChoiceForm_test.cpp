/*
 * Checks the dialog that asks which records go to the disk and whether the transfer is a regular
 * or a corrective one. The fixture supplies three lines, each with a key and the texts to show; a
 * test ticks or unticks them, presses a button and reads the outcome from Options(). The result
 * counts only when the dialog was accepted, and that needs at least one ticked line.
 */
#include "TDekl1ChoiceForm.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"

namespace {

// Month, year and the 121212120 part are the same in each key, so two lines of one EGN differ in
// vid alone. The family name is read as UTF-8 because it is Cyrillic; the digits of the EGN fit
// Latin-1.
TDekl1ChoiceLine line(int vid, const char *egn, const char *family)
{
    return {{vid, 4, 2009, QStringLiteral("121212120"), QString::fromLatin1(egn)},
            QString::fromLatin1(egn),
            QString::fromUtf8(family)};
}

// Two records of one EGN (a payroll row and a contract) and one of another.
class TDekl1ChoiceFormTest : public testing::Test
{
protected:
    // The vid is the line's index plus one; the expected keys are looked up that way below.
    std::vector<TDekl1ChoiceLine> lines{line(1, "7501011234", "ИВАНОВ"), line(2, "8002023456", "ПЕТРОВ"),
                                        line(3, "7501011234", "ИВАНОВ")};
    RecordingMessageSink sink;
};

TEST_F(TDekl1ChoiceFormTest, ListsEveryRecordCheckedUnderARegularTransfer)
{
    TDekl1ChoiceForm form(lines);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Избор на типа дискета"));
    EXPECT_TRUE(form.RegularButton()->isChecked());
    EXPECT_EQ(form.RegularButton()->text(), QStringLiteral("Редовно прехвърляне (на всички записи)"));
    EXPECT_EQ(form.CorrectiveButton()->text(), QStringLiteral("Коригиращо прехвърляне (на избраните записи)"));
    EXPECT_EQ(form.WriteButton()->text(), QStringLiteral("Запис на\nдискета"));
    EXPECT_TRUE(form.WriteButton()->isDefault());
    ASSERT_EQ(form.Lines()->count(), 3);
    EXPECT_EQ(form.Lines()->item(0)->text(), QStringLiteral("7501011234     ИВАНОВ"));
    EXPECT_EQ(form.Lines()->item(1)->text(), QStringLiteral("8002023456     ПЕТРОВ"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form.Lines()->item(i)->checkState(), Qt::Checked);
}

TEST_F(TDekl1ChoiceFormTest, YieldsTheCheckedRecordsByKey)
{
    struct Case {
        const char *name;
        bool corrective;
        // Zero-based rows of the list, unlike the one-based numbers in written: with rows 0 and 1
        // unticked, row 2 remains, which is vid 3.
        std::vector<int> unchecked;
        std::vector<int> written; // the Vid of the records in the options
    };
    const Case cases[] = {
        {"regular_all", false, {}, {1, 2, 3}},
        {"regular_one_of_an_egn_left_out", false, {0}, {2, 3}},
        {"corrective_one", true, {0, 1}, {3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so ticks do not carry over.
        TDekl1ChoiceForm form(lines);
        ModalDriver<TDekl1ChoiceForm> driver([&c](TDekl1ChoiceForm &dialog) {
            if (c.corrective)
                dialog.CorrectiveButton()->click();
            for (int row : c.unchecked)
                dialog.Lines()->item(row)->setCheckState(Qt::Unchecked);
            dialog.WriteButton()->click();
        });
        ASSERT_EQ(form.exec(), QDialog::Accepted);
        const TSaveOptions options = form.Options();
        EXPECT_TRUE(options.Accepted);
        EXPECT_EQ(options.Corrective, c.corrective);
        std::vector<TDiskRecordKey> expected;
        for (int vid : c.written)
            expected.push_back(lines[std::size_t(vid - 1)].Key);
        EXPECT_EQ(options.Records, expected);
    }
}

TEST_F(TDekl1ChoiceFormTest, WritingNeedsACheckedLine)
{
    TDekl1ChoiceForm form(lines);
    form.show();
    form.UncheckAllButton()->click();
    form.WriteButton()->click();
    EXPECT_TRUE(form.isVisible());
    // Rejected is also the result of a dialog that has not finished, so visibility is checked as
    // well.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Изберете поне един запис за прехвърляне")});
    EXPECT_EQ(form.focusWidget(), form.Lines());
    EXPECT_FALSE(form.Options().Accepted);

    form.CheckAllButton()->click();
    form.WriteButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Options().Records.size(), 3u);
}

TEST_F(TDekl1ChoiceFormTest, CancelYieldsNothing)
{
    TDekl1ChoiceForm form(lines);
    ModalDriver<TDekl1ChoiceForm> driver([](TDekl1ChoiceForm &dialog) { dialog.reject(); });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    const TSaveOptions options = form.Options();
    EXPECT_FALSE(options.Accepted);
    // The lines are still ticked here; without acceptance they are not handed over.
    EXPECT_TRUE(options.Records.empty());
}

} // namespace
