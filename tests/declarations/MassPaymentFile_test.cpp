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
#include "MassPaymentFixture.h"
#include "QStringPrinter.h"

namespace {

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
