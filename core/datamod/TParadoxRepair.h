#pragma once

#include <QDateTime>
#include <QString>

#include "IParadoxRepair.h"

class FolderDb;

// The check and repair of the tables of a data folder's database.
//
// Verify runs SQLite's check of the table and its indexes and a trial read of every
// row. Index problems are mended in place with REINDEX and the table is checked
// again. Rebuild replaces a damaged table with a fresh one of the catalogue's layout
// that receives every row that can be read.
//
// Before the first change of a check (a REINDEX or a rebuild) the database file and
// its WAL file are copied into the folder "Rest_Repair" of the data folder; before a
// table is rebuilt, its readable rows go into a SQLite file of their own there. The
// copies are named after the date and time and never overwrite a file.
class TParadoxRepair final : public IParadoxRepair
{
public:
    static constexpr const char *RepairFolder = "Rest_Repair";

    // quick: the faster check, which does not compare the indexes with the rows.
    explicit TParadoxRepair(bool quick = false);

    // 0 intact; 1 only index problems, removed by REINDEX; 2 any other problem or a
    // failed trial read; 3 the table is missing, not one row of it can be read, or the
    // check cannot run on it.
    // Raises EDatabaseError when the database itself cannot be read or is busy.
    int Verify(const QString &Folder, const QString &TableName) override;
    // False when the fresh table cannot be made or filled (nothing is swapped then),
    // or when the copies cannot be made (nothing is changed then).
    bool Rebuild(const QString &Folder, const QString &TableName) override;

    // The copy of the database made by this check; empty when none was needed.
    const QString &DatabaseCopy() const { return m_databaseCopy; }
    // The file with the readable rows of the last table rebuilt.
    const QString &RowsCopy() const { return m_rowsCopy; }

    // Sets the clock used for the names of the copies (tests).
    void SetNow(const QDateTime &now) { m_now = now; }

private:
    QString stamp() const;
    void copyDatabaseOnce(const FolderDb &db);

    bool m_quick;
    QDateTime m_now;
    QString m_databaseCopy;
    QString m_rowsCopy;
};
