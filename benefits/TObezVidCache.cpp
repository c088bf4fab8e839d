/*
 * Keeps the answers to a run's repeated questions: each is read from the database when first asked
 * and then served from a map, or from the open dataset m_rows for kind rows. Kind objects are not
 * kept; MakeVid makes a new one on each call, and the caller owns it.
 */
#include "TObezVidCache.h"

#include "EObezVidNotFound.h"
#include "QueryRows.h"
#include "TObezVid.h"

TObezVidCache::TObezVidCache(const FolderDb &Db) : m_db(Db) {}

TObezVidCache::~TObezVidCache() = default;

const QList<int> &TObezVidCache::VidIDs(ObezGroup Group)
{
    auto found = m_groups.find(Group);
    if (found == m_groups.end()) {
        QList<int> ids;
        GetVidIDs(m_db, Group, ids);
        // Elements of a std::map stay in place when others are added, so references returned
        // earlier remain valid.
        found = m_groups.emplace(Group, std::move(ids)).first;
    }
    return found->second;
}

std::unique_ptr<TObezVid> TObezVidCache::MakeVid(int ID)
{
    if (!m_rows.active()) {
        m_rows.setDatabase(m_db);
        m_rows.setLiveQuery(QStringLiteral("dolmObezVid"));
        m_rows.open();
    }
    if (!m_rows.locate({QStringLiteral("ID")}, {ID}))
        throw EObezVidNotFound(ID);
    return TObezVid::MakeVidObj(m_db, m_rows);
}

QList<int> VidIDsOf(const FolderDb &Db, TObezVidCache *Cache, ObezGroup Group)
{
    if (Cache)
        return Cache->VidIDs(Group);
    QList<int> ids;
    GetVidIDs(Db, Group, ids);
    return ids;
}

std::unique_ptr<TObezVid> TObezVidCache::MakeVidByInternalVid(int InternalVid, bool AllowMissing)
{
    auto found = m_byInternalVid.find(InternalVid);
    // A missing kind is remembered too, as an invalid value, so it is not queried again.
    if (found == m_byInternalVid.end())
        found = m_byInternalVid.emplace(InternalVid, TObezVid::FirstIDOfInternalVid(m_db, InternalVid)).first;
    if (!found->second.isValid())
        return TObezVid::MissingInternalVid(AllowMissing);
    return MakeVid(found->second.toInt());
}

bool TObezVidCache::MayHaveRecords(const QVariant &Month, const QString &EGN)
{
    const QString key = Month.toString();
    auto found = m_persons.find(key);
    if (found == m_persons.end()) {
        const QueryRows rows(m_db, QStringLiteral("select distinct EGN from dolmObez where Godina_Mesec=?"), {Month});
        QSet<QString> persons;
        for (int r = 0; r < rows.count(); ++r)
            persons.insert(rows.value(r, 0).toString());
        found = m_persons.emplace(key, std::move(persons)).first;
    }
    return found->second.contains(EGN);
}

void TObezVidCache::RecordAdded(const QVariant &Month, const QString &EGN)
{
    const auto found = m_persons.find(Month.toString());
    // A month not yet asked about is left out: a set started here would hold this person alone,
    // and MayHaveRecords would then deny everyone else's records.
    if (found != m_persons.end())
        found->second.insert(EGN);
}
