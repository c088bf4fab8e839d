#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include <QHash>
#include <QString>
#include <QStringList>

#include "DayBits.h"
#include "FolderDb.h"
#include "TCatInfo.h"
#include "TDecaInfoColl.h"
#include "TMesecInfo.h"
#include "TObezVidCache.h"

class DataSet;
class TDolmOperator;

// The value of the key in a run's cache, read by Read() and kept the first time.
template <class Map, class Read>
const typename Map::mapped_type &RememberedIn(Map &Cache, const typename Map::key_type &Key, Read &&Read_)
{
    auto found = Cache.find(Key);
    if (found == Cache.end())
        found = Cache.emplace(Key, Read_()).first;
    return found->second;
}

// The lookups of one run of the payroll engine over many rows (a month's
// recalculation), each read once for the run instead of once per row: the
// categories, the month records and their day bits, the benefit kinds, the children
// of every employee, and which persons have supplement lines, sick-leave
// certificates and file cards in the month.
//
// Making one starts the run on the engine: its lookups go through these caches until
// the object is destroyed, which ends the run; nothing read here outlives it, so the
// next run sees what the clerk changed between the two. When the engine is already
// in a run, a new object is a no-op: the run that started first keeps its caches.
// Within a run the values read at its start hold, except the month records, which
// the engine drops with its own month cache (DropMesecCache) whenever one is written.
class TRecalcLookups
{
public:
    explicit TRecalcLookups(TDolmOperator &Engine);
    ~TRecalcLookups();
    TRecalcLookups(const TRecalcLookups &) = delete;
    TRecalcLookups &operator=(const TRecalcLookups &) = delete;

    // The address columns of a person's file card as their text fields read them, for
    // the rows that write them: a card that would be posted unchanged is not.
    struct TCardAddress
    {
        QString Grad;
        QString Adres;
        QString Oblast;
        QString PCode;
        bool operator==(const TCardAddress &) const = default;
    };

    // The month records with working days (TDolmOperator::GetMesecInfo's read) and
    // the stored day bits of any month (GetRabDniBits), keyed by year * 100 + month.
    std::map<int, TMesecInfo> Months;
    std::map<int, TDayBits> RabDniBits;
    // The payroll columns of a built-in kind of its own columns, by internal kind, as
    // its first kind names them (nullopt: the program has no such kind): its days
    // column and the rest (its sums, its arguments' columns), empty names left out.
    struct TKindColumns
    {
        QString BrDni;
        QStringList Others;
    };
    std::map<int, std::optional<TKindColumns>> KindColumns;
    // The categories by ID (nullopt: no such category).
    std::map<int, std::optional<TCatInfo>> Categories;
    TObezVidCache Kinds;

    // The children of the EGN (TDolmOperator::LoadChildren).
    const TDecaInfoColl &Children(const QString &EGN);
    // False when the person has no supplement lines of the kind (IsSobst) in the
    // month: the lines of a month are looked up once.
    bool MayHaveDoplKT(const QDate &Month, int LinesKind, const QString &EGN);
    // False when no certificate of the person overlaps the month.
    bool MayHaveCertificates(const QDate &Month, const QString &EGN);
    // The stored address of the person's only file card, each column as its field
    // reads (null as empty); nullopt when the person has none or more than one.
    std::optional<TCardAddress> CardAddress(const QString &EGN);
    // The department list of the row computation ("select * from dolmOtdeli"), open.
    DataSet &Departments();
    // The address a card (the dataset's current dolmDosie row) holds as stored.
    static TCardAddress StoredCardAddress(const DataSet &Card);
    // True when the person has no file card.
    bool HasNoCard(const QString &EGN);
    // A dataset over dolmDosie, open, for the cards the run appends.
    DataSet &NewCards();
    // The address the person's card holds after it was written.
    void SetCardAddress(const QString &EGN, const std::optional<TCardAddress> &Address);

private:
    void loadChildren();
    void loadCards();

    TDolmOperator &m_engine;
    FolderDb m_db;
    bool m_installed = false;
    std::optional<QHash<QString, TDecaInfoColl>> m_children;
    TDecaInfoColl m_noChildren;
    std::map<QString, std::set<std::pair<int, QString>>> m_doplKT;
    std::map<QString, std::set<QString>> m_certificates;
    // The cards by EGN: nullopt for a person with more than one.
    std::optional<QHash<QString, std::optional<TCardAddress>>> m_cards;
    std::unique_ptr<DataSet> m_newCards;
    std::unique_ptr<DataSet> m_departments;
};
