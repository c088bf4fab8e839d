/*
 * Checks the alignment of a TQdEdit and the read-only preview that TShowDatasetForm gives of a
 * DataSet. The preview is modal, so each test sets up a ModalDriver before the call that opens the
 * form; the driver closes it and tells afterwards whether it appeared.
 */
#include <QApplication>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "DebugShowDataset.h"
#include "FolderDbFixture.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "QdFiles.h"
#include "TQdEdit.h"
#include "TShowDatasetForm.h"

// ---- The aligned edit box ----

namespace {

// Reaches the edit box's cursor rectangle.
class ProbedEdit : public TQdEdit
{
public:
    using TQdEdit::cursorRect;
};

} // namespace

TEST(TQdEditTest, StaysRightAlignedWhileEditing)
{
    ProbedEdit edit;
    EXPECT_EQ(edit.Alignment(), TQdEdit::taLeftJustify);
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // setProperty() quietly adds a dynamic property when the class declares none of that name, so
    // the next check on Alignment() is what shows that the declared one was set.
    edit.setProperty("Alignment", QVariant::fromValue(TQdEdit::taRightJustify));
    EXPECT_EQ(edit.Alignment(), TQdEdit::taRightJustify);
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("1234,56"));
    EXPECT_EQ(edit.text(), QStringLiteral("1234,56"));
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The text ends at the right edge: the cursor after the last digit stands there
    // once the box is drawn.
    edit.grab();
    // The right half is enough, as the exact place depends on the margins of the style.
    EXPECT_GT(edit.cursorRect().center().x(), edit.width() / 2);
    edit.SetAlignment(TQdEdit::taCenter);
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// ---- The debug view of a dataset ----

class ShowDatasetTest : public FolderDbFixture
{
protected:
    void SetUp() override
    {
        FolderDbFixture::SetUp();
        exec(QStringLiteral("create table t (ID integer primary key, Ime text)"));
        exec(QStringLiteral("insert into t values (1, 'Ана'), (2, 'Борис')"));
        rows.setDatabase(m_db);
        rows.setSql(QStringLiteral("select ID, Ime from t order by ID"));
        rows.open();
    }

    DataSet rows;
};

TEST_F(ShowDatasetTest, ThePreviewShowsTheRowsReadOnly)
{
    QStringList seen;
    // Starts as true so that the test fails if the driver never reaches the form.
    bool editable = true;
    ModalDriver<TShowDatasetForm> driver([&](TShowDatasetForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Dataset Preview"));
        const QAbstractItemModel *model = form.Grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            seen << model->index(row, 1).data().toString();
        editable = form.Grid()->editTriggers() != QAbstractItemView::NoEditTriggers;
        // Ends the modal loop; without it ShowDataset() would not return.
        form.accept();
    });
    TShowDatasetForm::ShowDataset(rows);
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Ана"), QStringLiteral("Борис")}));
    EXPECT_FALSE(editable);
}

// Runs a second time with the program argument "debug" (CTest).
TEST_F(ShowDatasetTest, DebugViewOpensOnlyInDebugMode)
{
    const ScopedShowDatasetHook view(&TShowDatasetForm::ShowDataset);
    ModalDriver<TShowDatasetForm> driver([](TShowDatasetForm &form) { form.accept(); });
    DebugShowDataset(rows);
    // One check serves both runs: the form must open exactly when IsDebugMode() is true.
    EXPECT_EQ(driver.ran(), IsDebugMode());
    // Without a view installed nothing opens in either mode.
    const ScopedShowDatasetHook none{TShowDatasetHook()};
    // Here the driver waits for a form that must not come, so ran() has to stay false.
    ModalDriver<TShowDatasetForm> never([](TShowDatasetForm &form) { form.accept(); });
    DebugShowDataset(rows);
    EXPECT_FALSE(never.ran());
}
