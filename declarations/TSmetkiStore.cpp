/*
 * Reads, checks and replaces salary accounts in dolmSmetki. Each statement is limited to
 * SalaryAccountType, so a person's rows of other types stay untouched. Save writes only what
 * CheckSmetka has passed, while Remove deletes without a check.
 */
#include "TSmetkiStore.h"

#include <QSqlQuery>

#include "IdentifierChecks.h"
#include "MassPaymentFile.h"
#include "QdMessages.h"
#include "Transaction.h"

QList<TSmetka> TSmetkiStore::List() const
{
    QList<TSmetka> accounts;
    QSqlQuery q = m_db.exec(QStringLiteral("select EGN, IBAN, BIC, BankName from dolmSmetki where Type=? order by EGN"),
                            {SalaryAccountType});
    while (q.next())
        accounts.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return accounts;
}

bool TSmetkiStore::CheckSmetka(const TSmetka &Smetka)
{
    if (Smetka.EGN.size() != 10 || !IsValidEGN(Smetka.EGN)) {
        ShowWarning(QStringLiteral("Невалидно ЕГН."));
        return false;
    }
    if (!IsValidIBAN(Smetka.IBAN)) {
        // IsValidIBAN has already warned about wrong characters, so this message is kept for a
        // wrong length or check sum; without the test the clerk would see two warnings for one
        // mistake.
        if (IbanCharactersValid(Smetka.IBAN))
            ShowWarning(QStringLiteral("Невалиден IBAN: трябва да има 22 знака и вярна контролна сума."));
        return false;
    }
    // This must come before IsValidBIC, so that a code with a branch part gets the message that
    // explains what to leave out.
    if (Smetka.BIC.size() == 11) {
        ShowWarning(QStringLiteral("BIC кодът трябва да е от 8 знака (без кода на клона)."));
        return false;
    }
    if (!IsValidBIC(Smetka.BIC)) {
        ShowWarning(QStringLiteral("Невалиден BIC код: трябва да има 8 знака."));
        return false;
    }
    if (Smetka.BankName.size() > 20) {
        ShowWarning(QStringLiteral("Името на банката може да е до 20 знака."));
        return false;
    }
    return true;
}

bool TSmetkiStore::Save(const TSmetka &Smetka) const
{
    if (!CheckSmetka(Smetka))
        return false;
    // Delete and insert share one transaction, so a failing insert does not cost the person the
    // old account. For a person without an account the delete matches no row and the insert simply
    // adds one.
    RunInTransaction(m_db, [&] {
        m_db.exec(QStringLiteral("delete from dolmSmetki where EGN=? and Type=?"), {Smetka.EGN, SalaryAccountType});
        m_db.exec(QStringLiteral("insert into dolmSmetki (EGN, Type, IBAN, BIC, BankName) values (?, ?, ?, ?, ?)"),
                  {Smetka.EGN, SalaryAccountType, Smetka.IBAN, Smetka.BIC, Smetka.BankName});
    });
    return true;
}

void TSmetkiStore::Remove(const QString &EGN) const
{
    m_db.exec(QStringLiteral("delete from dolmSmetki where EGN=? and Type=?"), {EGN, SalaryAccountType});
}
