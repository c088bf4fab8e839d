#pragma once

#include <QSqlDatabase>
#include <QString>

// A connection of its own to a SQLite file beside the folder's database (a side copy,
// a file of rows, another folder's database), for as long as the object lives. It is
// opened at construction (busy timeout 5 s); whether that worked is for the caller to
// ask. Every query made on it must be gone before the object is destroyed, which
// closes and removes the connection.
class SideConnection
{
public:
    enum class Access { ReadWrite, ReadOnly };

    SideConnection(const QString &path, Access access);
    ~SideConnection();
    SideConnection(const SideConnection &) = delete;
    SideConnection &operator=(const SideConnection &) = delete;

    bool isOpen() const;
    QSqlDatabase database() const;
    // The reason the file could not be opened; empty when it is open.
    QString openError() const { return m_openError; }

private:
    QString m_name;
    QString m_openError;
};
