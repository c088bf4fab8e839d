#pragma once

#include <map>
#include <memory>

#include <QList>

#include "DataSet.h"
#include "FolderDb.h"
#include "ObezGroup.h"

class TObezVid;

// The benefit kinds of one run over many payroll rows, read once: the kinds of each
// group, the first kind of each internal kind and every kind row (dolmObezVid). The
// run owns it and drops it when it ends, so the next run reads what the clerk has
// changed meanwhile. The kinds made here are the ones the factory makes from the
// same rows (TObezVid::GetVidObj), raising as it does.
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

private:
    FolderDb m_db;
    std::map<ObezGroup, QList<int>> m_groups;
    // The first ID of each internal kind; an invalid value when there is none.
    std::map<int, QVariant> m_byInternalVid;
    DataSet m_rows;
};

// GetVidIDs of the group: through the run's kinds when Cache is given, else read.
QList<int> VidIDsOf(const FolderDb &Db, TObezVidCache *Cache, ObezGroup Group);
