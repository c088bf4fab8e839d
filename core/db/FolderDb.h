#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The database of a firm's data folder: the SQLite file "dolm.db" in the folder,
// reached through one named Qt connection per folder. A FolderDb is a cheap handle:
// the first handle for a folder opens (and, when missing, creates) the file with the
// settings of the system (WAL journal, synchronous FULL, foreign keys off, busy
// timeout 5 s); the connection stays open until close() is called for the folder.
// Every statement takes its values as bound parameters; failures raise EDatabaseError
// (EEngineUnavailable when the engine itself cannot be started).
class FolderDb
{
public:
    static constexpr const char *FileName = "dolm.db";

    FolderDb() = default;
    explicit FolderDb(const QString &folder);

    // Closes the connection of the folder, when open.
    static void close(const QString &folder);
    // The path of the database file of a folder.
    static QString databaseFile(const QString &folder);
    // A firm folder is a folder holding "dolm.db".
    static bool isFirmFolder(const QString &folder);
    // An identifier in double quotes (inner quotes doubled).
    static QString quoted(const QString &identifier);

    bool isValid() const { return !m_connection.isEmpty(); }
    // The folder, ending with "/".
    const QString &folder() const { return m_folder; }
    const QString &connectionName() const { return m_connection; }
    QSqlDatabase database() const;

    // Prepares and runs one statement with the values bound in order; returns the
    // active query (positioned before the first row).
    QSqlQuery exec(const QString &sql, const QVariantList &binds = {}) const;
    // The first column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const;

    // Tables are named without regard to letter case.
    bool tableExists(const QString &table) const;
    // The spelling under which the table was created; empty when it does not exist.
    QString storedTableName(const QString &table) const;
    // The column names of a table in their order (empty when it does not exist).
    QStringList columnNames(const QString &table) const;

    // The connection keeps the stored names and the columns of the tables it read
    // until the schema changes, which it checks before each answer (SQLite's schema
    // version). Operations that change tables also call this to forget them at once.
    void forgetSchema() const;

private:
    QString m_folder;
    QString m_connection;
};
