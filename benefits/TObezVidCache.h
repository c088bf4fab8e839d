#pragma once

#include <map>
#include <memory>

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include "DataSet.h"
#include "FolderDb.h"
#include "ObezGroup.h"

class TObezVid;

// The benefit kinds of one run over many payroll rows, read once: the kinds of each
// group, the first kind of each internal kind and every kind row (dolmObezVid). The
// run owns it and drops it when it ends, so the next run reads what the clerk has
// changed meanwhile. The kinds made here are the ones the factory makes from the
// same rows (TObezVid::GetVidObj), raising as it does.
//
// It also knows which persons have benefit records in a month, so that the reads of
// a payroll row's records are skipped for a person with none: the month's persons are
// read at the first question about the month, and a record the run adds afterwards
// is told to it by TObez::Save of a record given this cache (every record the run
// works on is: the enumerators and records of the run are given the run's cache). A
// record deleted meanwhile leaves its person among those that may have records.
class TObezVidCache
{
public:
    explicit TObezVidCache(const FolderDb &Db);
    ~TObezVidCache();
    TObezVidCache(const TObezVidCache &) = delete;
    TObezVidCache &operator=(const TObezVidCache &) = delete;

    // GetVidIDs of the group.
    const QList<int> &VidIDs(ObezGroup Group);
    // TObezVid::GetVidObj of the ID.
    std::unique_ptr<TObezVid> MakeVid(int ID);
    // TObezVid::GetVidObjByInternalVid of the internal kind.
    std::unique_ptr<TObezVid> MakeVidByInternalVid(int InternalVid, bool AllowMissing);

    // False when the person has no record in the month (its key, MonthKey).
    bool MayHaveRecords(const QVariant &Month, const QString &EGN);
    // A record of the person was added in the month.
    void RecordAdded(const QVariant &Month, const QString &EGN);

private:
    FolderDb m_db;
    std::map<ObezGroup, QList<int>> m_groups;
    // The first ID of each internal kind; an invalid value when there is none.
    std::map<int, QVariant> m_byInternalVid;
    DataSet m_rows;
    // The persons with records, by month key, for the months asked about.
    std::map<QString, QSet<QString>> m_persons;
};

// GetVidIDs of the group: through the run's kinds when Cache is given, else read.
QList<int> VidIDsOf(const FolderDb &Db, TObezVidCache *Cache, ObezGroup Group);
