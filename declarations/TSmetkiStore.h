#pragma once

#include <QList>
#include <QString>

#include "FolderDb.h"

// A person's salary account as the mass-payment file uses it.
struct TSmetka {
    QString EGN;
    QString IBAN;
    QString BIC;
    QString BankName;
};

// The salary accounts of dolmSmetki (Type SalaryAccountType), one a person.
class TSmetkiStore
{
public:
    explicit TSmetkiStore(FolderDb Db) : m_db(std::move(Db)) {}

    // The accounts by EGN.
    QList<TSmetka> List() const;
    // Checks the account (CheckSmetka) and stores it in place of the person's
    // salary account; false, with the warning shown and nothing stored, when refused.
    bool Save(const TSmetka &Smetka) const;
    void Remove(const QString &EGN) const;

    // The checks of an account: a valid EGN, an IBAN of 22 characters with a right
    // check sum, a BIC of exactly 8 characters (an 11-character one is refused, since
    // the column keeps 8), a bank name of at most 20 characters. The first failing
    // check shows its warning (IsValidIBAN warns by itself about wrong characters) and
    // gives false.
    static bool CheckSmetka(const TSmetka &Smetka);

private:
    FolderDb m_db;
};
