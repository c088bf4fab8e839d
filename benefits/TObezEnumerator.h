#pragma once

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "FolderDb.h"
#include "ObezGroup.h"
#include "TAutoGenInfo.h"
#include "TFoundObez.h"
#include "TObezTotals.h"

class DataSet;
class IDolmOperator;
class TObez;
class TObezVidCache;

// Loads the benefit and deduction records of a person, a payroll row and a month,
// restricted to a kind group and optionally to records matching given values, and
// totals their days and sums by the contribution and tax flags of their kinds.
//
// It works on the firm's database and engine given at construction and owns the
// records it loads: every load and every totalling frees the records of the last
// one, and so does destroying the enumerator.
//
// A VedomID of 0 means any payroll row; any other value selects the records of that
// row and those bound to none (VedomID null or 0). A filter is a TAutoGenInfo whose
// zero days and sums and Null arguments mean any value (TObez::ClearAutoGenInfo);
// sums are compared at 4 decimals, arguments as their stored text (QdVarToStr with 4
// decimals). A group without kinds loads nothing and totals zero.
class TObezEnumerator
{
public:
    TObezEnumerator(const FolderDb &Db, IDolmOperator &Engine);
    ~TObezEnumerator();
    TObezEnumerator(const TObezEnumerator &) = delete;
    TObezEnumerator &operator=(const TObezEnumerator &) = delete;

    // The payroll-row dataset handed to the records loaded afterwards (not owned).
    void SetVedomDataset(DataSet *Dataset) { m_vedomDataset = Dataset; }
    // The kinds of the run the enumerator works in (not owned), handed to the records
    // it loads; nullptr: kinds are read from the database each time.
    void SetVidCache(TObezVidCache *Cache) { m_vidCache = Cache; }
    // Keep only records that continue into the next month.
    void SetOnlyContinuing(bool Value) { m_onlyContinuing = Value; }

    void Load(int VedomID, const QString &EGN, ObezGroup Group, const QDate &Month);
    // The records in the order of their kind, then their ID. The month (when not the
    // empty date) and the EGN (when not empty) restrict them; the filter's SumaRL
    // plays no part. A record that is missing its payroll row (deleted by its load) or
    // whose kind cannot be made is skipped; database errors reach the caller.
    void LoadFiltered(int VedomID, const QString &EGN, const TAutoGenInfo &Filter, ObezGroup Group,
                      const QDate &Month);
    // LoadFiltered with the preset as the filter; when nothing is found, a record of
    // the group made by TObez::LoadOrCreatePreset (its failure reaches the caller).
    void LoadOrCreate(int VedomID, const QString &EGN, const TAutoGenInfo &Preset, ObezGroup Group,
                      const QDate &Month);
    // The internal kinds of the records Load would load (the kinds it would make), each
    // once, without loading them; the records a load would delete as orphans are
    // deleted all the same, and the loaded records are freed. OnlyContinuing plays no
    // part.
    std::set<int> InternalVidsOf(int VedomID, const QString &EGN, ObezGroup Group, const QDate &Month);
    // Loads, and tells whether anything was loaded (the records stay loaded).
    bool Exists(int VedomID, const QString &EGN, ObezGroup Group, const QDate &Month);
    bool ExistsFiltered(int VedomID, const QString &EGN, const TAutoGenInfo &Filter, ObezGroup Group,
                        const QDate &Month);

    // The totals of the person's records of the group in the month, by one query; the
    // loaded records are freed. The sums are taken at four decimals, not rounded to
    // cents.
    void CalcTotals(int VedomID, const QString &EGN, TObezTotals &Totals, ObezGroup Group,
                    const QDate &Month);
    void CalcTotalsFiltered(int VedomID, const QString &EGN, TObezTotals &Totals,
                            const TAutoGenInfo &Filter, ObezGroup Group, const QDate &Month);
    // CalcTotals of each group into its totals, by one query for them all.
    struct TGroupTotals
    {
        ObezGroup Group;
        TObezTotals *Totals;
    };
    void CalcTotalsOfGroups(int VedomID, const QString &EGN, const QDate &Month,
                            std::initializer_list<TGroupTotals> Groups);

    // Appends one element for each run of loaded records of the same kind.
    void GetFoundObezs(TArrayOfFoundObezs &Found) const;

    // The loaded records; the first is the one LoadOrCreate found or made.
    int Count() const { return int(m_records.size()); }
    TObez &Records(int Index) const { return *m_records.at(std::size_t(Index)); }

private:
    QList<int> vidIDs(ObezGroup Group) const;
    static QString recordsQuery(const QString &Columns, int VedomID, const QString &EGN,
                                const TAutoGenInfo &Filter, const QList<int> &Kinds, const QDate &Month,
                                QVariantList &Binds);
    void calcTotalsOfGroups(int VedomID, const QString &EGN, const QDate &Month, const TAutoGenInfo &Filter,
                            std::initializer_list<TGroupTotals> Groups);

    FolderDb m_db;
    IDolmOperator &m_engine;
    std::vector<std::unique_ptr<TObez>> m_records;
    DataSet *m_vedomDataset = nullptr;
    TObezVidCache *m_vidCache = nullptr;
    bool m_onlyContinuing = false;
};
