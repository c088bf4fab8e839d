/*
 * Reads a chart of accounts and its nomenclatures over a separate Qt connection. Connect opens the
 * connection and passes it to the constructor, which loads the chart into memory; FindAccount
 * searches that list, while GetNomenclature queries the database on each call. LoadAccounts starts
 * the transaction in which the queries run, and the destructor rolls it back before closing and
 * unregistering the connection.
 */
#include "TMvkInfo.h"

#include <atomic>

#include <QSqlError>
#include <QSqlQuery>

#include "EDatabaseError.h"

namespace {

const QString s_driver = QStringLiteral("QIBASE");
const QString s_selectAccounts = QStringLiteral("select Number,Name,A1,A2,A3,nivo from sme");
const QString s_selectItems = QStringLiteral("select number,name from nom where indexx=?");

QString newConnectionName()
{
    // Qt replaces a connection when its name is added again, so each link needs a name of its own.
    // The atomic counter keeps the names distinct across threads too.
    static std::atomic<int> s_counter{0};
    return QStringLiteral("mvk_link_%1").arg(++s_counter);
}

QSqlQuery run(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(statement))
        throw EDatabaseError(q.lastError(), statement);
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!q.exec())
        throw EDatabaseError(q.lastError(), statement);
    return q;
}

} // namespace

std::unique_ptr<TMvkInfo> TMvkInfo::Connect(const QString &DatabaseName, const TMvkLogin &Login)
{
    const QString name = newConnectionName();
    QString failure;
    {
        // The handle lives in an inner block so that it is gone before removeDatabase below; Qt
        // expects no handle or query to be using a connection that is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(s_driver, name);
        if (db.isValid()) {
            db.setDatabaseName(DatabaseName);
            db.setUserName(Login.User);
            db.setPassword(Login.Password);
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (db.open()) {
                // Copies of a QSqlDatabase share one connection, so this also blanks the password
                // for the object created next. Opening the connection again would need it set
                // anew.
                db.setPassword(QString());
                try {
                    return std::make_unique<TMvkInfo>(db);
                } catch (...) {
                    // When the constructor throws, the destructor does not run, so the connection
                    // is closed and unregistered here. The handle is reset first for the same
                    // reason as the block.
                    db.close();
                    db = QSqlDatabase();
                    QSqlDatabase::removeDatabase(name);
                    throw;
                }
            }
            failure = db.lastError().text();
        } else {
            failure = QStringLiteral("Qt SQL driver %1 is not available").arg(s_driver);
        }
    }
    QSqlDatabase::removeDatabase(name);
    // The test is needed because an empty search text would match throughout the message.
    if (!Login.Password.isEmpty())
        failure.replace(Login.Password, QStringLiteral("***"));
    throw EDatabaseError(failure.trimmed(), QString(), DatabaseName);
}

TMvkInfo::TMvkInfo(QSqlDatabase Database) : m_db(std::move(Database))
{
    LoadAccounts();
}

TMvkInfo::~TMvkInfo()
{
    // The name is taken first because it is lost once the handle is reset, and the handle must be
    // reset before the connection is removed.
    const QString name = m_db.connectionName();
    if (m_db.isOpen()) {
        m_db.rollback();
        m_db.close();
    }
    m_db = QSqlDatabase();
    if (!name.isEmpty())
        QSqlDatabase::removeDatabase(name);
}

void TMvkInfo::LoadAccounts()
{
    // Gives false when a transaction is already active, which is then used.
    m_db.transaction();
    m_accounts.clear();
    // The old list is already gone at this point, so a failed reload leaves no accounts.
    QSqlQuery q = run(m_db, s_selectAccounts);
    while (q.next()) {
        TSmeInfo info;
        info.Number = q.value(0).toInt();
        info.NumberText = QString::number(info.Number);
        info.Name = q.value(1).toString().trimmed();
        info.A1 = q.value(2).toInt();
        info.A2 = q.value(3).toInt();
        info.A3 = q.value(4).toInt();
        info.Nivo = q.value(5).toInt();
        m_accounts.append(info);
    }
}

void TMvkInfo::GetNomenclature(int Index, TNomInfoArray &Items) const
{
    Items.clear();
    QSqlQuery q = run(m_db, s_selectItems, {Index});
    while (q.next())
        Items.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
}

void TMvkInfo::FindAccount(int Number, TSmeInfo &Info) const
{
    // The first match wins if a number occurs twice. The result is a copy, so it outlives a reload
    // of the chart.
    for (const TSmeInfo &account : m_accounts)
        if (account.Number == Number) {
            Info = account;
            return;
        }
    Info = TSmeInfo();
}
