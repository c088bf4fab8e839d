// The mass-payment file: the month's transfers chosen from the payroll rows and the
// accounts, the bytes of the file, and its writing whole or not at all.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "EQdException.h"
#include "MassPaymentFile.h"
#include "MonthKey.h"
#include "OperatorFixture.h"
#include "PayrollRowBuilder.h"
#include "QStringPrinter.h"

namespace {

const QString ibanA = QStringLiteral("BG80BNBG96611020345678");
const QString ibanB = QStringLiteral("BG44UNCR70001512345678");

class MassPaymentTest : public OperatorFixture
{
protected:
    void addRow(int nomer, const QString &ime, const QString &egn, bool bankPay, double bankSuma)
    {
        PayrollRowBuilder(march, nomer)
            .ime(ime)
            .egn(egn)
            .set(QStringLiteral("BankPay"), int(bankPay))
            .set(QStringLiteral("BankPaySuma"), bankSuma)
            .set(QStringLiteral("ChistaSuma"), bankSuma + 100.0)
            .store(db());
    }

    void addAccount(const QString &egn, int type, const QString &iban, const QString &bic)
    {
        db().exec(QStringLiteral("insert into dolmSmetki (EGN, Type, IBAN, BIC, BankName) values (?, ?, ?, ?, 'Банка')"),
                  {egn, type, iban, bic});
    }

    // Two persons paid by bank (one with two rows, one with ";" and a quote in the
    // name), one without BankPay, one with BankPay and a zero amount, one paid by
    // bank without a salary account (only another type), one with a bad IBAN.
    void fillMonth()
    {
        addRow(1, QStringLiteral("Иван Петров"), QStringLiteral("7501011232"), true, 812.5);
        addRow(2, QStringLiteral("Мария \"Мими\"; Колева"), QStringLiteral("5801011230"), true, 400.0);
        addRow(3, QStringLiteral("Петър Без Банка"), QStringLiteral("8002022345"), false, 300.0);
        addRow(4, QStringLiteral("Иван Петров"), QStringLiteral("7501011232"), true, 100.255);
        addRow(5, QStringLiteral("Нула Лева"), QStringLiteral("6912123456"), true, 0.0);
        addRow(6, QStringLiteral("Гоша Без Сметка"), QStringLiteral("7101011234"), true, 250.0);
        addRow(7, QStringLiteral("Стоян Грешна"), QStringLiteral("7201011233"), true, 90.0);
        addAccount(QStringLiteral("7501011232"), SalaryAccountType, ibanA, QStringLiteral("BNBGBGSF"));
        addAccount(QStringLiteral("5801011230"), SalaryAccountType, ibanB, QStringLiteral("UNCRBGSF"));
        addAccount(QStringLiteral("6912123456"), SalaryAccountType, ibanB, QStringLiteral("UNCRBGSF"));
        addAccount(QStringLiteral("7101011234"), 2, ibanA, QStringLiteral("BNBGBGSF"));
        addAccount(QStringLiteral("7201011233"), SalaryAccountType, QStringLiteral("BG81BNBG96611020345678"),
                   QStringLiteral("BNBGBGSF"));
    }

    static QByteArray golden(const QString &name)
    {
        QFile in(QStringLiteral(QD_TEST_DATA "/") + name);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << name.toStdString();
        return in.readAll();
    }

    const QDate march{2026, 3, 1};
};

TEST_F(MassPaymentTest, ChoosesTheBankTransfersPerPersonAndSetsApartThoseWithoutAccount)
{
    fillMonth();
    const TMassPaymentSelection selection = SelectMassPayments(db(), 2026, 3);
    ASSERT_EQ(selection.Payments.size(), 2);
    EXPECT_EQ(selection.Payments[0].EGN, QStringLiteral("7501011232"));
    EXPECT_EQ(selection.Payments[0].Suma, *Currency::parse(u"912.755"));
    EXPECT_EQ(selection.Payments[0].IBAN, ibanA);
    EXPECT_EQ(selection.Payments[1].EGN, QStringLiteral("5801011230"));
    EXPECT_EQ(selection.Total, *Currency::parse(u"1312.755"));
    ASSERT_EQ(selection.WithoutAccount.size(), 2);
    EXPECT_EQ(selection.WithoutAccount[0].Ime, QStringLiteral("Гоша Без Сметка"));
    EXPECT_EQ(selection.WithoutAccount[1].Ime, QStringLiteral("Стоян Грешна"));
    // Another month gives nothing.
    EXPECT_TRUE(SelectMassPayments(db(), 2026, 4).Payments.isEmpty());
}

TEST_F(MassPaymentTest, TheFileMatchesItsGoldenBytes)
{
    fillMonth();
    const TMassPaymentSelection selection = SelectMassPayments(db(), 2026, 3);
    EXPECT_EQ(MassPaymentBytes(selection.Payments, 2026, 3), golden(QStringLiteral("masovi_plashtania_03_2026.txt")));
}

TEST_F(MassPaymentTest, TheFileIsWrittenForTheOwnerOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(MassPaymentFileName(2026, 3));
    SaveMassPaymentFile(file, "abc\r\n");
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("abc\r\n"));
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

// A failed write leaves the previous file as it was and no temporary file behind.
TEST_F(MassPaymentTest, AFailedWriteLeavesNothingHalfWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = dir.filePath(QStringLiteral("old.txt"));
    SaveMassPaymentFile(previous, "old");
    // The target is a folder: the rename at the end fails.
    const QString target = dir.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkpath(target));
    EXPECT_THROW(SaveMassPaymentFile(target, "new"), EQdException);
    // The target's folder does not exist: nothing can be opened.
    EXPECT_THROW(SaveMassPaymentFile(dir.filePath(QStringLiteral("missing/new.txt")), "new"), EQdException);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("old.txt"), QStringLiteral("taken")}));
    QFile in(previous);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("old"));
    EXPECT_TRUE(QDir(target).isEmpty());
}

} // namespace
