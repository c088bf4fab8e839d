#pragma once

#include <array>

#include <QList>
#include <QString>

#include "FolderDb.h"

// One line of an accounting scheme, in the order of dolmKont's columns: Dts, DtsP1,
// DtsP2, DtsP3, Kts, KtsP1, KtsP2, KtsP3, Suma.
using TKontRow = std::array<QString, 9>;

// The accounting schemes of the payment kinds in the firm's dolmKont.
class TKontSchemeStore
{
public:
    explicit TKontSchemeStore(FolderDb Db) : m_db(std::move(Db)) {}

    // The scheme of a payment kind: its rows in AutoID order.
    QList<TKontRow> Load(const QString &VidPl) const;
    // Replaces the kind's rows by one row per line that is not blank, in the lines'
    // order, each value cut to the column's 10 characters; all or nothing.
    void Save(const QString &VidPl, const QList<TKontRow> &Rows) const;

    // A line whose every value is blank.
    static bool IsBlank(const TKontRow &Row);

private:
    FolderDb m_db;
};
