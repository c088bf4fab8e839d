/*
 * Finds the stored records of a group of kinds and keeps them as loaded TObez objects, or sums
 * them in SQL without loading any. LoadFiltered is the centre: the load and exists calls go
 * through it and leave their records in m_records, which GetFoundObezs condenses by kind.
 * InternalVidsOf and the totals calls empty that list, so GetFoundObezs has to be called before
 * them. When person and month are known, a short query or the run's cache first rules out people
 * without records.
 */
#include "TObezEnumerator.h"

#include <iterator>

#include <QVariantList>

#include "EObezMissing.h"
#include "EObezVidNotFound.h"
#include "EQdException.h"
#include "MonthKey.h"
#include "ObezSql.h"
#include "QueryRows.h"
#include "QdValues.h"
#include "TObez.h"
#include "TObezVid.h"
#include "TObezVidCache.h"

namespace {

// The conditions of a filter on the columns of the table named by Prefix ("" or
// "a."): non-zero sums (at 4 decimals) and days, non-Null arguments as their text.
void addFilter(const TAutoGenInfo &Filter, bool WithSumaRL, const QString &Prefix, QString &Sql,
               QVariantList &Binds)
{
    // Zero means no condition, so a filter cannot ask for records whose sum is 0. Rounding both
    // sides lets a stored 12.34001 match a filter of 12.34.
    if (Filter.Suma != 0) {
        Sql += QStringLiteral(" and ROUND(%1Suma,4)=ROUND(?,4)").arg(Prefix);
        Binds << double(Filter.Suma);
    }
    // The totals filter on SumaRL as well; the record queries pass false and ignore it.
    if (WithSumaRL && Filter.SumaRL != 0) {
        Sql += QStringLiteral(" and ROUND(%1SumaRL,4)=ROUND(?,4)").arg(Prefix);
        Binds << double(Filter.SumaRL);
    }
    if (Filter.BrDni != 0) {
        Sql += QStringLiteral(" and %1BrDni=?").arg(Prefix);
        Binds << Filter.BrDni;
    }
    if (Filter.BrDniRL != 0) {
        Sql += QStringLiteral(" and %1BrDniRL=?").arg(Prefix);
        Binds << Filter.BrDniRL;
    }
    for (int i = 0; i < 10; ++i) {
        if (IsNullObezArg(Filter.Args[i]))
            continue;
        // Arguments are compared as text, and slot 2 of the filter addresses column arg3.
        Sql += QStringLiteral(" and %1arg%2=?").arg(Prefix).arg(i + 1);
        Binds << QdVarToStr(Filter.Args[i], 4);
    }
}

// "<column> in (?,...)" over the kinds.
void addKinds(const QList<int> &Kinds, const QString &Column, QString &Sql, QVariantList &Binds)
{
    // The marks and the bound values must agree in number. Kinds must not be empty, which the
    // callers ensure by leaving out a group without kinds.
    Sql += QStringLiteral(" and %1 in (%2)").arg(Column, BindMarks(Kinds.size()));
    for (const int kind : Kinds)
        Binds << kind;
}

// True when the person has any record in the month (its key): the question in front
// of the reads of a payroll row's records, most of which find none. The run's cache
// answers it when there is one.
bool anyRecordOf(const FolderDb &Db, TObezVidCache *Run, const QString &EGN, const QVariant &Month)
{
    // A true answer only lets the caller go on to its own query, which may still find nothing for
    // the kinds it wants.
    if (Run)
        return Run->MayHaveRecords(Month, EGN);
    return QueryRows::any(Db, QStringLiteral("select 1 from dolmObez where Godina_Mesec=? and EGN=? limit 1"),
                          {Month, EGN});
}

// BrDniRL is not added here; the caller adds it to the overall total alone.
void addGroup(TObezTotalsGroup &group, int brDni, Currency suma, Currency sumaRL)
{
    group.BrDni += brDni;
    group.Suma += suma;
    group.SumaRL += sumaRL;
}

} // namespace

TObezEnumerator::TObezEnumerator(const FolderDb &Db, IDolmOperator &Engine)
    : m_db(Db), m_engine(Engine)
{
}

TObezEnumerator::~TObezEnumerator() = default;

QList<int> TObezEnumerator::vidIDs(ObezGroup Group) const
{
    return VidIDsOf(m_db, m_vidCache, Group);
}

void TObezEnumerator::Load(int VedomID, const QString &EGN, ObezGroup Group, const QDate &Month)
{
    LoadFiltered(VedomID, EGN, TAutoGenInfo(), Group, Month);
}

void TObezEnumerator::LoadFiltered(int VedomID, const QString &EGN, const TAutoGenInfo &Filter,
                                   ObezGroup Group, const QDate &Month)
{
    // Emptied before the early returns, so a call that finds nothing does not leave the records of
    // the previous one.
    m_records.clear();
    const QList<int> kinds = vidIDs(Group);
    if (kinds.isEmpty())
        return;
    // The question can only be put for one person in one month; with either left open the main
    // query runs directly.
    if (!IsNoMonth(Month) && !EGN.isEmpty() && !anyRecordOf(m_db, m_vidCache, EGN, MonthKey(Month)))
        return;

    QVariantList binds;
    const QString sql = recordsQuery(QStringLiteral("ID, EGN"), VedomID, EGN, Filter, kinds, Month, binds);
    const QueryRows found(m_db, sql, binds);
    for (int r = 0; r < found.count(); ++r) {
        const int id = found.value(r, 0).toInt();
        const QString egn = found.value(r, 1).toString();
        auto obez = std::make_unique<TObez>(m_db, m_engine);
        obez->SetVedomDataset(m_vedomDataset);
        obez->SetVidCache(m_vidCache);
        try {
            // The EGN comes from the row, because the EGN argument may be empty and then stands
            // for all persons.
            obez->Load(VedomID, egn, id, Month);
        } catch (const EObezMissing &) {
            // A record that cannot be loaded is left out and the loop goes on; an orphan has been
            // deleted by Load at this point. Exceptions other than these three end the whole call.
            continue;
        } catch (const EObezVidNotFound &) {
            continue;
        } catch (const EAssertionFailed &) {
            continue;
        }
        // Asked only after the load, since the answer comes from the record's kind.
        if (m_onlyContinuing && !obez->ContinuesNextMonth())
            continue;
        m_records.push_back(std::move(obez));
    }
}

// The query of the records LoadFiltered finds, in their order, with the columns given.
QString TObezEnumerator::recordsQuery(const QString &Columns, int VedomID, const QString &EGN,
                                      const TAutoGenInfo &Filter, const QList<int> &Kinds, const QDate &Month,
                                      QVariantList &Binds)
{
    // The 1=1 lets each further condition begin with "and". Binds must grow in the order of the
    // marks: month, EGN, VedomID 7 and kinds 3 and 5 give the month, the EGN, 7, 3, 5, followed by
    // the filter's values. Columns must therefore bring no mark of its own.
    QString sql = QStringLiteral("select ") + Columns + QStringLiteral(" from dolmObez a where 1=1");
    if (!IsNoMonth(Month)) {
        sql += QStringLiteral(" and a.Godina_Mesec=?");
        Binds << MonthKey(Month);
    }
    if (!EGN.isEmpty()) {
        sql += QStringLiteral(" and a.EGN=?");
        Binds << EGN;
    }
    if (VedomID != 0) {
        sql += QStringLiteral(" and ") + VedomIdCondition(QStringLiteral("a.VedomID"));
        Binds << VedomID;
    }
    addKinds(Kinds, QStringLiteral("a.Vid"), sql, Binds);
    addFilter(Filter, false, QStringLiteral("a."), sql, Binds);
    // Sorting by kind first puts records of one kind next to each other, which GetFoundObezs
    // relies on.
    return sql + QStringLiteral(" order by a.Vid, a.ID");
}

// Collects the internal vids present without building a TObez for each record. It still deletes
// orphans and skips kinds that cannot be made, so that both ways agree on which records count.
std::set<int> TObezEnumerator::InternalVidsOf(int VedomID, const QString &EGN, ObezGroup Group,
                                              const QDate &Month)
{
    m_records.clear();
    std::set<int> found;
    const QList<int> kinds = vidIDs(Group);
    if (kinds.isEmpty())
        return found;
    if (!IsNoMonth(Month) && !EGN.isEmpty() && !anyRecordOf(m_db, m_vidCache, EGN, MonthKey(Month)))
        return found;

    // Whether the record's person has a payroll row in its month: the condition on
    // which TObez::Load finds a record instead of deleting it as an orphan.
    QVariantList binds;
    const QString sql = recordsQuery(QStringLiteral("a.ID, a.EGN, a.Vid, exists(select 1 from dolmVedom b "
                                                    "where b.Godina_Mesec=a.Godina_Mesec and b.EGN=a.EGN)"),
                                     VedomID, EGN, TAutoGenInfo(), kinds, Month, binds);
    const QueryRows records(m_db, sql, binds);
    for (int r = 0; r < records.count(); ++r) {
        if (!records.value(r, 3).toBool()) {
            DeleteOrphanObez(m_db, records.value(r, 0), records.value(r, 1).toString());
            continue;
        }
        const int vid = records.value(r, 2).toInt();
        try {
            const std::unique_ptr<TObezVid> kind = m_vidCache ? m_vidCache->MakeVid(vid) : TObezVid::GetVidObj(m_db, vid);
            // The set keeps one entry however many records or kinds share the same internal vid.
            found.insert(kind->GetInternalVid());
        } catch (const EObezVidNotFound &) {
        } catch (const EAssertionFailed &) {
        }
    }
    return found;
}

void TObezEnumerator::LoadOrCreate(int VedomID, const QString &EGN, const TAutoGenInfo &Preset,
                                   ObezGroup Group, const QDate &Month)
{
    // The preset serves first as a filter, then as content. If the person's row has a sum of 40
    // and the preset says 50, the filter finds nothing; LoadOrCreatePreset may then load that same
    // row, when it is of the group's first kind, apply 50 and recompute it.
    LoadFiltered(VedomID, EGN, Preset, Group, Month);
    if (!m_records.empty())
        return;
    auto obez = std::make_unique<TObez>(m_db, m_engine);
    obez->SetVedomDataset(m_vedomDataset);
    obez->SetVidCache(m_vidCache);
    obez->LoadOrCreatePreset(VedomID, EGN, Preset, Group, Month);
    m_records.push_back(std::move(obez));
}

bool TObezEnumerator::Exists(int VedomID, const QString &EGN, ObezGroup Group, const QDate &Month)
{
    return ExistsFiltered(VedomID, EGN, TAutoGenInfo(), Group, Month);
}

bool TObezEnumerator::ExistsFiltered(int VedomID, const QString &EGN, const TAutoGenInfo &Filter,
                                     ObezGroup Group, const QDate &Month)
{
    // The question is answered by a real load: orphans are deleted on the way, the limit to
    // continuing records applies, and the records found stay in m_records.
    LoadFiltered(VedomID, EGN, Filter, Group, Month);
    return !m_records.empty();
}

void TObezEnumerator::CalcTotals(int VedomID, const QString &EGN, TObezTotals &Totals,
                                 ObezGroup Group, const QDate &Month)
{
    CalcTotalsFiltered(VedomID, EGN, Totals, TAutoGenInfo(), Group, Month);
}

void TObezEnumerator::CalcTotalsFiltered(int VedomID, const QString &EGN, TObezTotals &Totals,
                                         const TAutoGenInfo &Filter, ObezGroup Group,
                                         const QDate &Month)
{
    calcTotalsOfGroups(VedomID, EGN, Month, Filter, {{Group, &Totals}});
}

void TObezEnumerator::CalcTotalsOfGroups(int VedomID, const QString &EGN, const QDate &Month,
                                         std::initializer_list<TGroupTotals> Groups)
{
    calcTotalsOfGroups(VedomID, EGN, Month, TAutoGenInfo(), Groups);
}

// One SELECT of the sums by the kinds' flags for each group, joined by "union all"
// and told apart by the group's place in its first column: each group's sums are
// those its own query gives.
void TObezEnumerator::calcTotalsOfGroups(int VedomID, const QString &EGN, const QDate &Month,
                                         const TAutoGenInfo &Filter,
                                         std::initializer_list<TGroupTotals> Groups)
{
    // Cleared before the early returns, so a person without records gets zeros and not what the
    // caller's variables held.
    for (const TGroupTotals &group : Groups)
        *group.Totals = TObezTotals();
    m_records.clear();
    // Unlike in LoadFiltered, the month and the EGN are always conditions here; an empty one does
    // not widen the search.
    const QVariant month = MonthKey(Month);
    if (!anyRecordOf(m_db, m_vidCache, EGN, month))
        return;

    QString sql;
    QVariantList binds;
    int place = 0;
    for (const TGroupTotals &group : Groups) {
        const QList<int> kinds = vidIDs(group.Group);
        if (kinds.isEmpty()) {
            // The place advances for a group without kinds too, so it remains the index into
            // Groups. With three groups and the second empty, the selects carry 0 and 2, and 2
            // leads to the third group's totals.
            ++place;
            continue;
        }
        if (!sql.isEmpty())
            sql += QStringLiteral(" union all ");
        // The database returns one row for each combination of the four flags, not one for each
        // record. The join means that records whose kind has no dolmObezVid row are not summed.
        sql += QStringLiteral(
                   "select %1, SUM(a.Suma), SUM(a.SumaRL), SUM(a.BrDni), SUM(a.BrDniRL), "
                   "b.OblSocOs, b.OblDZPO, b.OblZOV, b.Obl_S_DOD "
                   "from dolmObez a, dolmObezVid b where a.Godina_Mesec=? and a.EGN=?")
                   .arg(place++);
        binds << month << EGN;
        if (VedomID != 0) {
            sql += QStringLiteral(" and ") + VedomIdCondition(QStringLiteral("a.VedomID"));
            binds << VedomID;
        }
        addKinds(kinds, QStringLiteral("a.Vid"), sql, binds);
        addFilter(Filter, true, QStringLiteral("a."), sql, binds);
        sql += QStringLiteral(" and a.Vid=b.ID group by b.OblSocOs, b.OblDZPO, b.OblZOV, b.Obl_S_DOD");
    }
    if (sql.isEmpty())
        return;

    const QueryRows rows(m_db, sql, binds);
    for (int r = 0; r < rows.count(); ++r) {
        TObezTotals &totals = *std::data(Groups)[rows.value(r, 0).toInt()].Totals;
        // The stored sums at four decimals, as the computations read a column.
        const Currency suma = Currency::fromStorage(rows.value(r, 1).toDouble());
        const Currency sumaRL = Currency::fromStorage(rows.value(r, 2).toDouble());
        const int brDni = rows.value(r, 3).toInt();
        const int brDniRL = rows.value(r, 4).toInt();
        addGroup(totals.Total, brDni, suma, sumaRL);
        totals.Total.BrDniRL += brDniRL;
        // The flags are independent, so one row may go into several sums. A row of 100 with
        // OblSocOs and OblZOV set adds 100 to Total, SocOs and ZOV, and the parts need not add up
        // to Total.
        if (rows.value(r, 5).toBool())
            addGroup(totals.SocOs, brDni, suma, sumaRL);
        if (rows.value(r, 6).toBool())
            addGroup(totals.DZPO, brDni, suma, sumaRL);
        if (rows.value(r, 7).toBool())
            addGroup(totals.ZOV, brDni, suma, sumaRL);
        if (rows.value(r, 8).toBool())
            addGroup(totals.DOD, brDni, suma, sumaRL);
    }
}

// Condenses neighbouring records of one kind into one entry, so kinds 3, 3, 5 give two. Entries
// are appended, and what Found already holds stays. Vid points into a record of m_records and is
// valid only until that list is next cleared.
void TObezEnumerator::GetFoundObezs(TArrayOfFoundObezs &Found) const
{
    int previous = 0;
    bool any = false;
    for (const auto &obez : m_records) {
        const TObezVid *vid = obez->Vid();
        const int vidId = vid ? vid->ID() : 0;
        // Without the any flag, a first record with a kind ID of 0 would equal the initial
        // previous, no entry would be added, and Found.last() would have nothing to return in an
        // empty list.
        if (!any || vidId != previous) {
            TFoundObez found;
            found.VidID = vidId;
            found.Vid = vid;
            Found << found;
            previous = vidId;
            any = true;
        }
        TFoundObez &run = Found.last();
        // A flag once set stays set, so each tells whether at least one record of the run has a
        // non-zero value.
        run.HasSuma = run.HasSuma || obez->GetSuma() != 0;
        run.HasSumaRL = run.HasSumaRL || obez->GetSumaRL() != 0;
        run.HasBrDni = run.HasBrDni || obez->GetBrDni() != 0;
        run.HasBrDniRL = run.HasBrDniRL || obez->GetBrDniRL() != 0;
    }
}
