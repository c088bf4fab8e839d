// The UP-2 window: a certificate made, corrected, stored, reopened, printed and
// deleted through the window, and bad input refused without loss.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "OperatorFixture.h"
#include "PayrollRowBuilder.h"
#include "QStringPrinter.h"
#include "TUP2EditForm.h"
#include "TUP2Form.h"

namespace {

// The last digit is a check digit. Fill refuses a number where it doesn't match, so a changed
// value must still be a valid one.
const QString egn = QStringLiteral("7501011232");

// Gives each test one person with payroll rows for March and April 2009, 800.00 in each month, so
// an unedited certificate for both months totals 1600.00.
class UP2FormTest : public OperatorFixture
{
protected:
    void SetUp() override
    {
        OperatorFixture::SetUp();
        for (int mesec = 3; mesec <= 4; ++mesec)
            PayrollRowBuilder(QDate(2009, mesec, 1), 1)
                .ime(QStringLiteral("Иван Петров"))
                .egn(egn)
                .set(QStringLiteral("OblDohod"), 800.0)
                .set(QStringLiteral("BrDniStaz"), 21)
                .set(QStringLiteral("dlujnost"), QStringLiteral("Касиер"))
                .store(db());
    }

    std::unique_ptr<TUP2Form> window()
    {
        // The callback takes the place of printing and notes the name and total it was given. It
        // captures the fixture, so the window must not outlive the test.
        return std::make_unique<TUP2Form>(
            db(), op(), [this](const TUP2Certificate &c, const QString &name) { printed << name + QLatin1Char('/') + c.dohod.toString(2); },
            QDate(2009, 4, 1));
    }

    // The table name is joined into the SQL because it can't be bound as a parameter.
    int count(const char *table) { return db().scalar(QStringLiteral("select count(*) from ") + QLatin1String(table)).toInt(); }

    QStringList printed;
};

TEST_F(UP2FormTest, ACertificateIsMadeCorrectedReopenedPrintedAndDeleted)
{
    const auto form = window();
    EXPECT_EQ(form->List()->rowCount(), 0);
    EXPECT_FALSE(form->EditButton()->isEnabled());
    {
        // Both drivers must exist before the button is clicked, because the click doesn't return
        // until the modal chooser and then the editor have been closed.
        ModalDriver<TUP2NewForm> choose([](TUP2NewForm &chooser) {
            EXPECT_EQ(chooser.PersonBox()->currentText(), QStringLiteral("Иван Петров (7501011232)"));
            chooser.BegEdit()->setDate(QDate(2009, 3, 1));
            chooser.EndEdit()->setDate(QDate(2009, 5, 1));
            chooser.accept();
        });
        ModalDriver<TUP2EditForm> edit([](TUP2EditForm &editor) {
            // March, April from the payroll; May without a row, which the clerk fills.
            ASSERT_EQ(editor.Rows()->rowCount(), 3);
            EXPECT_EQ(editor.Rows()->item(0, 2)->text(), QStringLiteral("800.00"));
            EXPECT_EQ(editor.Rows()->item(2, 2)->text(), QStringLiteral("0.00"));
            editor.Rows()->item(2, 2)->setText(QStringLiteral("150.5"));
            // 800.00 + 800.00 + 150.50 = 1750.50. The typed total has to match the months, or the
            // save would be refused and the editor would stay open.
            editor.DohodEdit()->setText(QStringLiteral("1750.50"));
            editor.SaveButton()->click();
        });
        form->NewButton()->click();
        // Without these two checks a dialog that never opened would skip the expectations inside
        // its lambda unnoticed.
        EXPECT_TRUE(choose.ran());
        EXPECT_TRUE(edit.ran());
    }
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(form->List()->rowCount(), 1);
    EXPECT_EQ(form->List()->item(0, 1)->text(), QStringLiteral("Иван Петров"));
    EXPECT_EQ(form->List()->item(0, 3)->text(), QStringLiteral("1750.50"));
    EXPECT_EQ(count("dolmUP2det"), 3);

    {
        ModalDriver<TUP2EditForm> edit([](TUP2EditForm &editor) {
            // The amount typed as 150.5 comes back from the database with two decimals.
            EXPECT_EQ(editor.Rows()->item(2, 2)->text(), QStringLiteral("150.50"));
            EXPECT_EQ(editor.DlujnostEdit()->text(), QStringLiteral("Касиер"));
            editor.DlujnostEdit()->setText(QStringLiteral("Главен касиер"));
            editor.SaveButton()->click();
        });
        form->EditButton()->click();
        EXPECT_TRUE(edit.ran());
    }
    EXPECT_EQ(db().scalar(QStringLiteral("select dlujnost from dolmUP2")).toString(), QStringLiteral("Главен касиер"));

    form->PrintButton()->click();
    EXPECT_EQ(printed, QStringList{QStringLiteral("Иван Петров/1750.50")});

    // Deleting asks for confirmation, so the answer has to be ready before the click.
    sink.answer(mrYes);
    form->DeleteButton()->click();
    EXPECT_EQ(form->List()->rowCount(), 0);
    EXPECT_EQ(count("dolmUP2"), 0);
    EXPECT_EQ(count("dolmUP2det"), 0);
}

struct BadEdit {
    const char *name;
    // Index of the month to edit: 0 is March, 1 is April.
    int row;
    // Amounts are kept as text because some cases can't be read as money at all.
    const char *rowAmount;
    const char *total;
    const char *message;
};

class UP2FormBadEdit : public UP2FormTest, public testing::WithParamInterface<BadEdit>
{
};

// A refused save keeps the editor open with the typed values and stores nothing.
TEST_P(UP2FormBadEdit, IsRefusedAndTheEditorKeepsWhatWasTyped)
{
    const BadEdit &c = GetParam();
    TUP2Certificate filled = TUP2Certificate::Fill(db(), op(), egn, QDate(2009, 3, 1), QDate(2009, 4, 1));
    TUP2EditForm editor(db(), filled, QStringLiteral("Иван Петров"));
    editor.Rows()->item(c.row, 2)->setText(QString::fromUtf8(c.rowAmount));
    editor.DohodEdit()->setText(QString::fromUtf8(c.total));
    // Shown without a modal loop, so the click below returns to the test. It also has to be
    // visible first for the isVisible check to prove that the refused save left it open.
    editor.show();
    editor.SaveButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.Rows()->item(c.row, 2)->text(), QString::fromUtf8(c.rowAmount));
    EXPECT_EQ(editor.DohodEdit()->text(), QString::fromUtf8(c.total));
    EXPECT_EQ(count("dolmUP2"), 0);
    EXPECT_EQ(count("dolmUP2det"), 0);
}

// In the first case 800 + 900 = 1700 against a typed 1600, a difference of 100. The comma case
// would add up, since 800.50 + 800 = 1600.50, so it is refused for its notation alone. The message
// quotes the text as typed.
INSTANTIATE_TEST_SUITE_P(
    Table, UP2FormBadEdit,
    testing::Values(BadEdit{"rows_differ", 1, "900", "1600.00",
                            "Сборът на доходите по месеци (1700.00 лв.) се различава от общия доход (1600.00 лв.) с "
                            "100.00 лв. Удостоверението не е записано."},
                    BadEdit{"decimal_comma", 0, "800,50", "1600.50", "Невалидна сума: 800,50"},
                    BadEdit{"three_decimals", 0, "800.505", "1600.50", "Невалидна сума: 800.505"},
                    BadEdit{"negative_total", 0, "800", "-1", "Невалидна сума: -1"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UP2FormTest, APeriodThatEndsBeforeItBeginsIsRefusedInTheChooser)
{
    TUP2NewForm chooser(UP2Persons(db()), QDate(2009, 4, 1));
    chooser.BegEdit()->setDate(QDate(2009, 5, 1));
    chooser.EndEdit()->setDate(QDate(2009, 4, 1));
    chooser.show();
    // Called directly, as confirming the dialog would do. The check sits in accept(), which
    // reports the error and returns without closing the chooser.
    chooser.accept();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Краят на периода е преди началото му.")});
    EXPECT_TRUE(chooser.isVisible());
}

} // namespace
