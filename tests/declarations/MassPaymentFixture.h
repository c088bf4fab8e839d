#pragma once

#include <QDate>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "MassPaymentFile.h"
#include "OperatorFixture.h"
#include "PayrollRowBuilder.h"

// A firm folder with the payroll rows of March 2026 paid partly by bank and the
// persons' accounts.
inline const QString ibanA = QStringLiteral("BG80BNBG96611020345678");
inline const QString ibanB = QStringLiteral("BG44UNCR70001512345678");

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
        addRow(6, QStringLiteral("Гоша Без Сметка"), QStringLiteral("7101011238"), true, 250.0);
        addRow(7, QStringLiteral("Стоян Грешна"), QStringLiteral("7201011231"), true, 90.0);
        addAccount(QStringLiteral("7501011232"), SalaryAccountType, ibanA, QStringLiteral("BNBGBGSF"));
        addAccount(QStringLiteral("5801011230"), SalaryAccountType, ibanB, QStringLiteral("UNCRBGSF"));
        addAccount(QStringLiteral("6912123456"), SalaryAccountType, ibanB, QStringLiteral("UNCRBGSF"));
        addAccount(QStringLiteral("7101011238"), 2, ibanA, QStringLiteral("BNBGBGSF"));
        addAccount(QStringLiteral("7201011231"), SalaryAccountType, QStringLiteral("BG81BNBG96611020345678"),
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
