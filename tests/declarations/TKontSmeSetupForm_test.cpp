// "Настройка на сметките": the 16 variables with their accounts, the refusal of a
// value that is no account number, and storing.

#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "FirmFolderFixture.h"
#include "RecordingMessageSink.h"
#include "TKontSmeSetupForm.h"

namespace {

class KontSmeSetupFormTest : public FirmFolderFixture
{
protected:
    RecordingMessageSink sink;
};

// Gives -1 for an unknown variable, so a result must be checked before it is used as a row: item()
// returns null for a row that does not exist.
int rowOf(const QTableWidget &grid, const QString &variable)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.item(row, 0)->text() == variable)
            return row;
    return -1;
}

TEST_F(KontSmeSetupFormTest, AValueThatIsNoAccountNumberIsRefusedOnItsRowAndNothingIsStored)
{
    // The changed account differs from its ID, so the grid can show 4611 only if it reads the
    // stored value.
    db().exec(QStringLiteral("update dolmKontSme set Smetka='4611' where ID=461"));
    TKontSmeSetupForm form(db());
    QTableWidget *grid = form.Grid();
    ASSERT_EQ(grid->rowCount(), 16);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Променлива"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Стойност"));
    const int row461 = rowOf(*grid, QStringLiteral("$461"));
    ASSERT_GE(row461, 0);
    EXPECT_EQ(grid->item(row461, 1)->text(), QStringLiteral("4611"));
    EXPECT_FALSE(grid->item(row461, 0)->flags().testFlag(Qt::ItemIsEditable));

    const int row454 = rowOf(*grid, QStringLiteral("$454"));
    grid->item(row454, 1)->setText(QStringLiteral("0"));
    // Two neighbouring rows are made invalid, with 0 and with letters, yet a single message is
    // expected: checking stops at the first one.
    grid->item(row454 + 1, 1)->setText(QStringLiteral("abc"));
    // Moves the current cell away, so that finding it on the faulty row afterwards proves that the
    // form put it there.
    grid->setCurrentCell(0, 1);
    form.SaveButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Изберете номер на сметка")});
    EXPECT_EQ(grid->currentRow(), row454);
    EXPECT_FALSE(form.result() == QDialog::Accepted);
    // The old account is still in the table, so the refusal came before anything was written.
    EXPECT_EQ(db().scalar(QStringLiteral("select Smetka from dolmKontSme where ID=454")).toString(),
              QStringLiteral("454"));
}

TEST_F(KontSmeSetupFormTest, SavingStoresTheSixteenRowsAndClosesWithOk)
{
    TKontSmeSetupForm form(db());
    QTableWidget *grid = form.Grid();
    grid->item(rowOf(*grid, QStringLiteral("$423")), 1)->setText(QStringLiteral("4231"));
    form.SaveButton()->click();
    EXPECT_TRUE(sink.texts().isEmpty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Still 16 rows after saving: the accounts replace the old ones instead of being added to
    // them.
    EXPECT_EQ(rowCount(QStringLiteral("dolmKontSme")), 16);
    EXPECT_EQ(db().scalar(QStringLiteral("select Smetka from dolmKontSme where ID=423")).toString(),
              QStringLiteral("4231"));
}

} // namespace
