#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "Currency.h"
#include "FolderDb.h"

// One person's transfer of net pay for the month's mass payment.
struct TMassPayment {
    QString Ime;
    QString EGN;
    QString IBAN;
    QString BIC;
    Currency Suma;
};

// The month's transfers: those with a valid salary account, in the order of the
// persons' first rows, and apart the persons with an amount but no valid account.
struct TMassPaymentSelection {
    QList<TMassPayment> Payments;
    QList<TMassPayment> WithoutAccount;
    Currency Total; // of Payments
};

// The type of the salary account in dolmSmetki, the one the file uses.
inline constexpr int SalaryAccountType = 1;

// The payroll rows of the month with BankPay set and BankPaySuma above 0, summed per
// person (EGN). A person's account is the dolmSmetki row of the EGN with the salary
// type; it is valid when its IBAN passes the check sum (MassPaymentIbanValid).
TMassPaymentSelection SelectMassPayments(const FolderDb &Db, int Godina, int Mesec);

// The IBAN check without any message: letters "A".."Z" and digits, 22 characters and
// the mod-97 sum.
bool MassPaymentIbanValid(const QString &Iban);
// Only letters "A".."Z" and digits.
bool IbanCharactersValid(const QString &Iban);

// The file in code page 1251, lines ended by CR LF: the header line
// "№;Име;ЕГН;IBAN;BIC;Сума;Основание", then per payment its ordinal number, name,
// EGN, IBAN, BIC, amount (a point and two decimals) and "Заплата за MM.YYYY",
// separated by ";"; a field holding ";" or a double quote is enclosed in double
// quotes with the inner quotes doubled.
QByteArray MassPaymentBytes(const QList<TMassPayment> &Payments, int Godina, int Mesec);

// Writes the bytes whole or not at all (a temporary file in the target folder, then
// a rename), readable and writable by the owner only. Raises EQdException on
// failure, leaving any previous file untouched.
void SaveMassPaymentFile(const QString &FileName, const QByteArray &Bytes);

// "masovi_plashtania_MM_YYYY.txt".
QString MassPaymentFileName(int Godina, int Mesec);
