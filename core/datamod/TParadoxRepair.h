#pragma once

#include <QDateTime>
#include <QString>

#include "IParadoxRepair.h"

class FolderDb;

// The check and repair of the tables of a data folder's database.
//
// Verify runs SQLite's integrity check of the table and its indexes (TableCheck.h)
// and a trial read of every row. Index problems are mended in place with REINDEX and
// the table is checked again.
//
// Rebuild repairs a damaged table from the rows that can be read (and gives a
// rebuilt table back its lookup indexes, SecondaryIndexes.h). When every row of
// the table reads, the damage lies outside the rows (an index page SQLite can neither
// rebuild nor drop, for one): the whole database file is then built afresh from its
// tables (RebuildDatabaseFile), which keeps every row and ends with a file that passes
// the integrity check; a damaged table that an earlier rebuild left behind as
// "<table>_damaged<n>" (its readable rows are in the repair folder) stays out of the
// new file. Otherwise, or when that cannot be done (another table cannot be copied
// whole), a fresh table of the catalogue's layout takes the place of the damaged one
// and receives every row that can be read.
//
// Before the first change of a check (a REINDEX or a rebuild) the database file and
// its WAL file are copied into the folder "Rest_Repair" of the data folder; before a
// table is rebuilt, its readable rows go into a SQLite file of their own there; a
// database file that is built afresh leaves the damaged file there too. The files are
// named after the date and time and never overwrite a file.
class TParadoxRepair final : public IParadoxRepair
{
public:
    static constexpr const char *RepairFolder = "Rest_Repair";

    // 0 intact; 1 only index problems, removed by REINDEX; 2 any other problem or a
    // failed trial read; 3 the table is missing, not one row of it can be read, or the
    // check cannot run on it.
    // Raises EDatabaseError when the database itself cannot be read or is busy.
    int Verify(const QString &Folder, const QString &TableName) override;
    // False when the fresh table cannot be made or filled (nothing is swapped then),
    // or when the copies cannot be made (nothing is changed then).
    bool Rebuild(const QString &Folder, const QString &TableName) override;

    // Sets the clock used for the names of the copies (tests).
    void SetNow(const QDateTime &now) { m_now = now; }

private:
    QString stamp() const;
    QString repairFolder(const FolderDb &db) const;
    // A path in the repair folder for a copy of the database, free for it and its
    // journal file.
    QString freeDatabaseCopyPath(const FolderDb &db) const;
    void copyDatabaseOnce(const FolderDb &db);

    QDateTime m_now;
    QString m_databaseCopy;
};
