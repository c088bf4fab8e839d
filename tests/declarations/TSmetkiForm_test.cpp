// The accounts editor and the mass-payment command's flow: the checks of an account,
// storing, replacing and deleting it, and the questions before the file is written.

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "MasPlatClick.h"
#include "MassPaymentFixture.h"
#include "MessageSink.h"
#include "QStringPrinter.h"
#include "TSmetkiForm.h"

namespace {

// Sorts before 7501011232, the other person's EGN, so its row comes first in the list.
const QString egnNew = QStringLiteral("7101011238");

class SmetkiFormTest : public MassPaymentTest
{
protected:
    // Counts accounts of every type straight from the table, independent of what the form's list
    // shows.
    int accounts() { return db().scalar(QStringLiteral("select count(*) from dolmSmetki")).toInt(); }

    // Fills the three boxes of the account itself. The EGN is not among them: it comes from
    // StartWith or from the chosen row.
    static void type(TSmetkiForm &form, const char *iban, const char *bic, const char *bank)
    {
        form.IbanEdit()->setText(QString::fromUtf8(iban));
        form.BicEdit()->setText(QString::fromUtf8(bic));
        form.BankEdit()->setText(QString::fromUtf8(bank));
    }
};

// One refused input: the name becomes part of the test name, the next three fields are what is
// entered, and the message is the warning expected for it.
struct BadAccount {
    const char *name;
    const char *egn;
    const char *iban;
    const char *bic;
    const char *message;
};

class SmetkiFormBadAccount : public SmetkiFormTest, public testing::WithParamInterface<BadAccount>
{
};

// A refused account shows one warning, stores nothing and keeps the boxes as typed.
TEST_P(SmetkiFormBadAccount, IsRefusedWithItsMessageAndNothingIsLost)
{
    const BadAccount &c = GetParam();
    // One good account is there from the start. Count 1 and an unchanged IBAN then rule out both
    // an added row and a replaced one.
    addAccount(QStringLiteral("7501011232"), SalaryAccountType, ibanA, QStringLiteral("BNBGBGSF"));
    TSmetkiForm form(db());
    form.StartWith(QString::fromUtf8(c.egn));
    type(form, c.iban, c.bic, "ДСК");
    form.SaveButton()->click();
    // Comparing the whole list catches a second warning too, for example when the IBAN check has
    // already spoken for itself.
    EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(accounts(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select IBAN from dolmSmetki")).toString(), ibanA);
    // The boxes keep the refused text so that the clerk can correct it instead of typing it all
    // again.
    EXPECT_EQ(form.EgnEdit()->text(), QString::fromUtf8(c.egn));
    EXPECT_EQ(form.IbanEdit()->text(), QString::fromUtf8(c.iban));
    EXPECT_EQ(form.BicEdit()->text(), QString::fromUtf8(c.bic));
}

// Each case spoils one thing in an otherwise valid account. BG81 differs from the valid BG80 only
// in the check digits, and short_iban has 21 characters instead of 22. For the EGN 7101011238 the
// weighted sum of the first nine digits is 63, and 63 mod 11 = 8, the last digit; bad_egn ends in
// 5 and fails. A BIC of 11 gets its own message because of the branch code, a BIC of 7 the general
// one.
INSTANTIATE_TEST_SUITE_P(
    Table, SmetkiFormBadAccount,
    testing::Values(
        BadAccount{"bad_check_sum", "7101011238", "BG81BNBG96611020345678", "BNBGBGSF",
                   "Невалиден IBAN: трябва да има 22 знака и вярна контролна сума."},
        BadAccount{"short_iban", "7101011238", "BG80BNBG9661102034567", "BNBGBGSF",
                   "Невалиден IBAN: трябва да има 22 знака и вярна контролна сума."},
        // The check of the IBAN warns about wrong characters itself.
        BadAccount{"small_letters", "7101011238", "bg80bnbg96611020345678", "BNBGBGSF",
                   "В IBAN-a може да се използват само цифри и големи латински букви"},
        BadAccount{"bic_of_11", "7101011238", "BG80BNBG96611020345678", "BNBGBGSF001",
                   "BIC кодът трябва да е от 8 знака (без кода на клона)."},
        BadAccount{"bic_of_7", "7101011238", "BG80BNBG96611020345678", "BNBGBGS",
                   "Невалиден BIC код: трябва да има 8 знака."},
        // Its own account is replaced only by a valid one.
        BadAccount{"bad_replacement", "7501011232", "BG80BNBG96611020345670", "BNBGBGSF",
                   "Невалиден IBAN: трябва да има 22 знака и вярна контролна сума."},
        BadAccount{"bad_egn", "7101011235", "BG80BNBG96611020345678", "BNBGBGSF", "Невалидно ЕГН."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SmetkiFormTest, StoresReplacesAndDeletesAPersonsSalaryAccount)
{
    addAccount(QStringLiteral("7501011232"), SalaryAccountType, ibanA, QStringLiteral("BNBGBGSF"));
    // A second account of the same person with another type. The form lists salary accounts alone,
    // so one row is expected although the table holds two.
    addAccount(QStringLiteral("7501011232"), 2, ibanB, QStringLiteral("UNCRBGSF"));
    TSmetkiForm form(db());
    ASSERT_EQ(form.List()->rowCount(), 1);

    form.StartWith(egnNew);
    type(form, "BG44UNCR70001512345678", "UNCRBGSF", "УниКредит");
    form.SaveButton()->click();
    // If a warning came up, its text is printed with the failure and shows why the account was
    // refused.
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('\n')).toStdString();
    // Must stop the test on failure: item() gives null for a row that does not exist, and it is
    // dereferenced below.
    ASSERT_EQ(form.List()->rowCount(), 2);
    // The list is in EGN order, the new account current.
    EXPECT_EQ(form.List()->currentRow(), 0);
    EXPECT_EQ(form.List()->item(0, 0)->text(), egnNew);
    EXPECT_EQ(form.List()->item(0, 3)->text(), QStringLiteral("УниКредит"));

    // Choosing the row shows it; a changed bank replaces the account.
    form.List()->setCurrentCell(1, 0);
    // The new account took row 0, so the first person's account is now in row 1.
    EXPECT_EQ(form.IbanEdit()->text(), ibanA);
    form.BankEdit()->setText(QStringLiteral("БНБ"));
    form.SaveButton()->click();
    // Still one salary account for this EGN, which is type 1 in the table: saving replaced it and
    // did not add another.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmSmetki where EGN='7501011232' and Type=1")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select BankName from dolmSmetki where EGN='7501011232' and Type=1")).toString(),
              QStringLiteral("БНБ"));

    // Deleting asks first; "No" keeps it, "Yes" removes the salary account only.
    sink.answer(mrNo);
    form.DeleteButton()->click();
    // Three rows: two salary accounts and the one of type 2.
    EXPECT_EQ(accounts(), 3);
    sink.answer(mrYes);
    // The row refused with "No" is still the current one, so the second click concerns the same
    // person.
    form.DeleteButton()->click();
    EXPECT_EQ(accounts(), 2);
    // The person's other account survives, which shows that the delete goes by type as well as by
    // EGN.
    EXPECT_EQ(db().scalar(QStringLiteral("select Type from dolmSmetki where EGN='7501011232'")).toInt(), 2);
    EXPECT_EQ(form.List()->rowCount(), 1);
}

// Runs the whole command with its two dialogs replaced by callbacks: one hands back the target
// path, the other stands in for the accounts editor. The questions are answered from the sink.
class MassPaymentFlowTest : public SmetkiFormTest
{
protected:
    void SetUp() override
    {
        SmetkiFormTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test writes to an
        // invalid path.
        ASSERT_TRUE(m_dir.isValid());
        target = m_dir.filePath(QStringLiteral("out.txt"));
    }

    // Runs the payment for March 2026. Without a callback of its own a test gets one that fails
    // when called, so opening the editor unexpectedly does not pass unnoticed.
    bool run(const TEditSmetki &edit = {})
    {
        return RunMassPayment(
            db(), 2026, 3,
            [this](const QString &suggested) {
                // Kept for the check of the proposed file name; the file itself goes to the fixed
                // target.
                suggestedName = suggested;
                return target;
            },
            edit ? edit : [](const QString &) { ADD_FAILURE() << "the editor was opened"; });
    }

    QTemporaryDir m_dir;
    QString target;
    QString suggestedName;
};

TEST_F(MassPaymentFlowTest, ThePersonsWithoutAccountAreListedTheirAccountsEnteredAndTheFileWritten)
{
    fillMonth();
    sink.answer(mrYes); // enter the accounts now
    sink.answer(mrNo);  // the second time: go on without them
    sink.answer(mrYes); // write the file
    QStringList edited;
    // Takes the place of the clerk: the account is stored during the call, so the next look for
    // missing accounts no longer finds this person.
    EXPECT_TRUE(run([&](const QString &egn) {
        edited << egn;
        addAccount(egn, SalaryAccountType, ibanB, QStringLiteral("UNCRBGSF"));
    }));
    // Two persons are listed, but the editor is opened once, for the first of them.
    EXPECT_EQ(edited, QStringList{QStringLiteral("7101011238")});
    const QStringList texts = sink.texts();
    // Four texts: the list of missing accounts, the shorter list after the editing, the
    // confirmation and the notice that the file is written. It also guards the at() calls that
    // follow.
    ASSERT_EQ(texts.size(), 4) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texts.at(0), QStringLiteral("Следните лица имат сума за превод, но нямат валидна сметка за заплата и няма да "
                                          "бъдат включени във файла:\nГоша Без Сметка (ЕГН 7101011238): 250.00 лв.\n"
                                          "Стоян Грешна (ЕГН 7201011231): 90.00 лв.\n\nДа въведете ли сметките им сега?"));
    EXPECT_EQ(texts.at(1), QStringLiteral("Следните лица имат сума за превод, но нямат валидна сметка за заплата и няма да "
                                          "бъдат включени във файла:\nСтоян Грешна (ЕГН 7201011231): 90.00 лв.\n\n"
                                          "Да въведете ли сметките им сега?"));
    // The newly entered 250.00 is part of the 1562.76, so the other two transfers make 1312.76.
    // The 90.00 still without a valid account is left out.
    EXPECT_EQ(texts.at(2), QStringLiteral("Във файла за масови плащания влизат 3 превода на обща стойност 1562.76 лв.\n"
                                          "Да бъде ли записан файлът?"));
    EXPECT_EQ(texts.at(3), QStringLiteral("Файлът е записан: ") + target);
    // The month has two digits and comes before the year.
    EXPECT_EQ(suggestedName, QStringLiteral("masovi_plashtania_03_2026.txt"));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    // The file ends with a line break, so splitting four lines at '\n' gives five parts. The '\r'
    // stays at the end of each line and is part of the comparison below.
    ASSERT_EQ(lines.size(), 5); // the header, three payments, the empty end
    // Index 0 is the header, so index 3 is payment number 3, the person whose account was entered
    // during the run. The bytes are compared in Windows-1251.
    EXPECT_EQ(lines.at(3), Cp1251::fromUnicode(u"3;Гоша Без Сметка;7101011238;BG44UNCR70001512345678;UNCRBGSF;250.00;"
                                               u"Заплата за 03.2026\r"));
}

TEST_F(MassPaymentFlowTest, NoAtTheConfirmationWritesNoFile)
{
    // The flag true marks payment by bank. With a valid account there is nobody to list, so the
    // confirmation is the first and only question.
    addRow(1, QStringLiteral("Иван Петров"), QStringLiteral("7501011232"), true, 812.5);
    addAccount(QStringLiteral("7501011232"), SalaryAccountType, ibanA, QStringLiteral("BNBGBGSF"));
    sink.answer(mrNo);
    EXPECT_FALSE(run());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Във файла за масови плащания влизат 1 превода на обща стойност "
                                                       "812.50 лв.\nДа бъде ли записан файлът?")});
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(MassPaymentFlowTest, AMonthWithoutBankTransfersSaysSoAndWritesNoFile)
{
    // The same kind of row with the flag false: there is an amount, but not by bank. No answer is
    // prepared because the flow ends with a notice.
    addRow(1, QStringLiteral("Петър В Брой"), QStringLiteral("7501011232"), false, 300.0);
    EXPECT_FALSE(run());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Няма плащания по банков път със сметка за заплата за 03.2026.")});
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
