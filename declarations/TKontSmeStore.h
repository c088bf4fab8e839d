#pragma once

#include <QList>
#include <QString>

#include "FolderDb.h"

// A line of the account variables' grid: the variable as written ("$" and its ID),
// the account number typed for it and the account's title.
struct TKontSmeLine
{
    QString Variable;
    QString Value;
    QString Title = QString();
};

// The account numbers of the 16 account variables in the firm's dolmKontSme.
class TKontSmeStore
{
public:
    explicit TKontSmeStore(FolderDb Db) : m_db(std::move(Db)) {}

    // The 16 variables, "$" and the ID, with the account number in use (LoadKontSme).
    QList<TKontSmeLine> Load() const;
    // The index of the first line whose value is no positive whole number; -1 when
    // every value is one.
    static int FirstInvalidLine(const QList<TKontSmeLine> &Lines);
    // Empties dolmKontSme and writes one row per line: ID the number after "$" (-1
    // when it is none), Smetka the value; all or nothing.
    void Save(const QList<TKontSmeLine> &Lines) const;

private:
    FolderDb m_db;
};
