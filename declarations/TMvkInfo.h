#pragma once

#include <memory>

#include <QList>
#include <QSqlDatabase>
#include <QString>

// An account of the accounting product's chart: its number (also as decimal text),
// its name, the nomenclature index of each analytics level and the number of levels
// the account uses.
struct TSmeInfo
{
    int Number = 0;
    QString NumberText;
    QString Name;
    int A1 = 0;
    int A2 = 0;
    int A3 = 0;
    int Nivo = 0;
};

// An item of one of the product's analytics nomenclatures.
struct TNomInfo
{
    int Number = 0;
    QString Name;
};

using TNomInfoArray = QList<TNomInfo>;

// The login of the accounting product's database. The password lives only as long
// as the object: it is never stored or logged.
struct TMvkLogin
{
    QString User;
    QString Password;
};

// A read-only reader of the accounting product's database (a Firebird database,
// through Qt's QIBASE driver on a connection of its own). It reads the chart of
// accounts once when created and the items of a nomenclature on demand, inside one
// transaction that it rolls back when freed; it never writes.
class TMvkInfo
{
public:
    // Opens the database: DatabaseName as given (a local path opens the file with the
    // embedded engine, "host:path" reaches a server), the texts in UTF-8 whatever the
    // columns' character sets. Raises EDatabaseError with the client library's text
    // when it cannot be opened or read. The password is not part of any error text.
    static std::unique_ptr<TMvkInfo> Connect(const QString &DatabaseName, const TMvkLogin &Login);

    // Keeps the open database (owned from now on) and reads the chart.
    explicit TMvkInfo(QSqlDatabase Database);
    ~TMvkInfo();
    TMvkInfo(const TMvkInfo &) = delete;
    TMvkInfo &operator=(const TMvkInfo &) = delete;

    // Starts the transaction when none is active and reads the chart of accounts.
    void LoadAccounts();
    // The items of the nomenclature Index (Items cleared first).
    void GetNomenclature(int Index, TNomInfoArray &Items) const;
    // The chart's account with that number; Info.Number is 0 when there is none.
    void FindAccount(int Number, TSmeInfo &Info) const;

    const QList<TSmeInfo> &Accounts() const { return m_accounts; }

private:
    QSqlDatabase m_db;
    QList<TSmeInfo> m_accounts;
};
