/*
 * Builds one benefit record from its stored dolmObez row or from its kind's defaults, and has the
 * kind compute the days and sums. loadStored and InitNew are the two ways in: each sets the key
 * fields, installs a kind object and fills the arguments, and LoadOrCreate chooses between them.
 * Recalc passes the record and a working copy to the kind and then takes the result over from the
 * copy. Recalc and ContinuesNextMonth need a kind, so a load or an initialisation must come first.
 */
#include "TObez.h"

#include <QSqlQuery>

#include "EObezMissing.h"
#include "EObezVidNotFound.h"
#include "EQdException.h"
#include "ERecordNotFound.h"
#include "MonthKey.h"
#include "ObezSql.h"
#include "QdDates.h"
#include "QdValues.h"
#include "QueryRows.h"
#include "TObezVid.h"
#include "TObezVidCache.h"

namespace {

// Callers number arguments from 1, the array starts at 0. The check keeps Index - 1 within 0 to 9,
// so 0 and 11 both raise.
void checkIndex(int Index)
{
    if (Index < 1 || Index > 10)
        throw EQdException(QStringLiteral("Invalid argument index"));
}

} // namespace

TObez::TObez(const FolderDb &Db, IDolmOperator &Engine) : m_db(Db), m_engine(Engine) {}

TObez::~TObez() = default;

QVariant TObez::GetArg(int Index) const
{
    checkIndex(Index);
    return m_args[Index - 1];
}

void TObez::SetArg(int Index, const QVariant &Value)
{
    checkIndex(Index);
    m_args[Index - 1] = Value;
}

// Finds the slot of a used argument by its name, ignoring case; the first match wins. The result
// is 0-based and indexes m_args directly, unlike the numbers GetArg takes. -1 stands for an
// unknown name and also for a record without a kind.
int TObez::argIndexOf(const QString &Name) const
{
    if (!m_vid)
        return -1;
    const QString wanted = Name.toUpper();
    const TObezVidArgs &defs = m_vid->GetArgDefs();
    for (int i = 0; i < 10; ++i) {
        if (defs[i].isUsed() && defs[i].Name.toUpper() == wanted)
            return i;
    }
    return -1;
}

QVariant TObez::GetValueByName(const QString &Name) const
{
    const int i = argIndexOf(Name);
    if (i < 0)
        throw EQdException(QStringLiteral("TObez.GetValueByName: Невалидно име на поле '%1'").arg(Name));
    return m_args[i];
}

void TObez::SetValueByName(const QString &Name, const QVariant &Value)
{
    const int i = argIndexOf(Name);
    if (i < 0)
        throw EQdException(QStringLiteral("TObez.SetValueByName: Невалидно име на поле '%1'").arg(Name));
    m_args[i] = Value;
}

QString TObez::GetTegPar() const
{
    return m_vid ? m_vid->TegPar() : QString();
}

QString TObez::GetTegParIme() const
{
    return m_vid ? m_vid->TegParIme() : QString();
}

bool TObez::ContinuesNextMonth() const
{
    return kind().ContinuesNextMonth(*this);
}

const TObezVid &TObez::kind() const
{
    if (!m_vid)
        throw EAssertionFailed(QStringLiteral("TObez: the record has no kind"));
    return *m_vid;
}

std::unique_ptr<TObezVid> TObez::makeVid(int ID) const
{
    return m_vidCache ? m_vidCache->MakeVid(ID) : TObezVid::GetVidObj(m_db, ID);
}

QList<int> TObez::vidIDs(ObezGroup Group) const
{
    return VidIDsOf(m_db, m_vidCache, Group);
}

void TObez::ClearAutoGenInfo(TAutoGenInfo &Info)
{
    Info = TAutoGenInfo();
}

// The leading :: in the body selects the free function; without it the call would resolve to this
// member and recurse.
void TObez::GetVidIDs(const FolderDb &Db, ObezGroup Group, QList<int> &IDs)
{
    ::GetVidIDs(Db, Group, IDs);
}

void TObez::Load(int VedomID, const QString &EGN, int ID, const QDate &Month)
{
    loadStored(VedomID, EGN, ID, Month, nullptr);
}

void TObez::loadStored(int VedomID, const QString &EGN, int ID, const QDate &Month,
                       std::unique_ptr<TObezVid> Kind)
{
    // The keys are set before the query, so after an EObezMissing the record still holds the ones
    // asked for.
    m_godinaMesec = Month;
    m_egn = EGN;
    m_id = ID;
    m_vedomId = VedomID;

    // Only the columns the record keeps are read.
    QString sql = QStringLiteral("select a.Vid, a.NotAutoGen, a.UseLastMonth, a.BrDni, a.BrDniRL, a.Suma, "
                                 "a.SumaRL, a.VedomID, a.arg1, a.arg2, a.arg3, a.arg4, a.arg5, a.arg6, "
                                 "a.arg7, a.arg8, a.arg9, a.arg10 from dolmObez a, dolmVedom b "
                                 "where a.Godina_Mesec=b.Godina_Mesec and a.EGN=? and a.EGN=b.EGN "
                                 "and a.ID=?");
    QVariantList binds{EGN, ID};
    // Without a month the ID and EGN alone pick the row, but the join still demands a payroll row
    // of the same person in the row's own month.
    if (!IsNoMonth(Month)) {
        sql += QStringLiteral(" and b.Godina_Mesec=?");
        binds << MonthKey(Month);
    }
    if (VedomID != 0) {
        sql += QStringLiteral(" and ") + VedomIdCondition(QStringLiteral("a.VedomID"));
        binds << VedomID;
    }
    const QueryRows found(m_db, sql, binds);
    if (found.isEmpty()) {
        // Only an orphan is deleted: the person's row that has no payroll row in its
        // month. A record bound to another payroll row, or one of another person, stays.
        DeleteOrphanObez(m_db, ID, EGN);
        throw EObezMissing(ID);
    }
    // The names follow the order of the select list. Arg1 has to stay last, because argument i is
    // read from column Arg1 + i.
    enum Column { Vid, NotAutoGen, UseLastMonth, BrDni, BrDniRL, Suma, SumaRL, VedomId, Arg1 };
    const auto value = [&found](int column) { return found.value(0, column); };
    const int vid = value(Vid).toInt();

    m_notAutoGen = value(NotAutoGen).toBool();
    m_useLastMonth = value(UseLastMonth).toBool();
    m_brDni = value(BrDni).toInt();
    m_brDniRL = value(BrDniRL).toInt();
    m_suma = value(Suma).toDouble();
    m_sumaRL = value(SumaRL).toDouble();
    // The row's own VedomID replaces the requested one, so a record found through 0 learns which
    // payroll row it belongs to; a null reads as 0.
    m_vedomId = value(VedomId).toInt();

    // The old kind is dropped first, so when makeVid throws the record has no kind instead of one
    // left from an earlier load.
    m_vid.reset();
    m_vid = Kind ? std::move(Kind) : makeVid(vid);

    const TObezVidArgs &defs = m_vid->GetArgDefs();
    for (int i = 0; i < 10; ++i) {
        // The try is inside the loop, so an unreadable text empties only its own argument.
        try {
            m_args[i] = StrToVar(value(Arg1 + i).toString(), defs[i].FieldType);
        } catch (const EQdException &) {
            m_args[i] = VarNull();
        }
    }

    // A loaded row keeps its stored days and sums unless the preset changed something, since
    // Recalc would replace them with computed ones.
    if (m_hasPreset && ApplyPreset())
        Recalc();
}

void TObez::LoadOrCreate(int VedomID, const QString &EGN, ObezGroup Group, const QDate &Month)
{
    m_godinaMesec = Month;
    m_egn = EGN;
    QList<int> kinds;
    kinds = vidIDs(Group);
    if (kinds.isEmpty())
        throw EQdException(QStringLiteral("Няма вид обезщетение с модел %1").arg(int(Group)));
    const int vid = kinds.first();

    QString sql = QStringLiteral("select ID from dolmObez where Godina_Mesec=? and EGN=? and Vid=?");
    QVariantList binds{MonthKey(Month), EGN, vid};
    if (VedomID != 0) {
        sql += QStringLiteral(" and ") + VedomIdCondition(QStringLiteral("VedomID"));
        binds << VedomID;
    }
    // When several rows match, the order decides which one is loaded; the others are left alone.
    const QVariant found = m_db.scalar(
        sql + QStringLiteral(" order by ") + PrimaryIndexOrder(QStringLiteral("dolmObez")), binds);
    if (!found.isValid()) {
        InitNew(VedomID, EGN, vid, Month);
        return;
    }
    const int id = found.toInt();

    // A stored row whose kind can no longer be made is replaced; any other failure of
    // the kind (a database error) reaches the caller.
    std::unique_ptr<TObezVid> kind;
    try {
        kind = makeVid(vid);
    } catch (const EObezVidNotFound &) {
    } catch (const EAssertionFailed &) {
    }
    if (!kind) {
        m_db.exec(QStringLiteral("delete from dolmObez where ID=?"), {id});
        InitNew(VedomID, EGN, vid, Month);
        return;
    }
    try {
        loadStored(VedomID, EGN, id, Month, std::move(kind));
    } catch (const EObezMissing &) {
        // The load deleted the row: the person has no payroll row in the month.
        InitNew(VedomID, EGN, vid, Month);
    }
}

void TObez::LoadOrCreatePreset(int VedomID, const QString &EGN, const TAutoGenInfo &Preset,
                               ObezGroup Group, const QDate &Month)
{
    // The preset must be in place before LoadOrCreate, as both of its branches look at it. It
    // stays set afterwards, so a later load of this object applies it again.
    SetPreset(Preset);
    SetHasPreset(true);
    LoadOrCreate(VedomID, EGN, Group, Month);
}

void TObez::InitNew(int VedomID, const QString &EGN, int VidID, const QDate &Month)
{
    m_id = 0;
    m_godinaMesec = Month;
    m_egn = EGN;
    m_vedomId = VedomID;
    m_vid.reset();
    m_vid = makeVid(VidID);

    // A kind without a period of defaults gives Null arguments; an error of the
    // database reaches the caller.
    TObezVidArgValues defaults;
    m_vid->GetDefaults(defaults, FirstDayOfMonth(Month));
    m_args = defaults;
    m_notAutoGen = m_vid->DefaultNotAutoGen(Month);
    m_useLastMonth = m_vid->DefaultUseLastMonth(Month);
    // The preset goes in before the computation, so that the kind can read its values from the
    // record it is handed.
    if (m_hasPreset)
        ApplyPreset();
    Recalc();
    // The check comes last because it judges the computed values. When it throws, the record keeps
    // them in memory; InitNew itself writes no row.
    m_vid->CheckNewRecord(*this);
}

bool TObez::ApplyPreset()
{
    bool changed = false;
    auto replace = [&changed](auto presetValue, auto &value) {
        // A preset of 5 days replaces 3 and reports a change, while 0 or an equal 5 leaves the
        // value and reports none. Arguments below differ: a given one counts as a change even when
        // equal.
        if (presetValue != 0 && presetValue != value) {
            value = presetValue;
            changed = true;
        }
    };
    replace(m_preset.Suma, m_suma);
    replace(m_preset.SumaRL, m_sumaRL);
    replace(m_preset.BrDni, m_brDni);
    replace(m_preset.BrDniRL, m_brDniRL);
    for (int i = 0; i < 10; ++i) {
        if (IsNullObezArg(m_preset.Args[i]))
            continue;
        m_args[i] = m_preset.Args[i];
        changed = true;
    }
    return changed;
}

void TObez::Recalc()
{
    const TObezVid &vid = kind();
    TAutoGenInfo working;
    if (m_useLastMonth) {
        bool tookOver = false;
        try {
            // A separate object receives last month's values, so a lookup that throws halfway
            // leaves working empty.
            TAutoGenInfo last;
            vid.GetValuesByDate(m_egn, m_godinaMesec.addMonths(-1), last);
            working = last;
            const TObezVidArgs &defs = vid.GetArgDefs();
            for (int i = 0; i < 10; ++i) {
                if (defs[i].has(TObezVidArg::Continues) && !IsNullObezArg(working.Args[i])) {
                    m_args[i] = working.Args[i];
                    tookOver = true;
                }
            }
        } catch (const ERecordNotFound &) {
            // No record last month: nothing is continued. Any other error, one of the
            // database among them, reaches the caller.
        }
        // The flag is cleared before Compute runs, so the kind already sees that nothing is
        // continued.
        if (!tookOver)
            m_useLastMonth = false;
    }
    vid.Compute(*this, working, m_engine);
    // Everything is taken from working, including what Compute left untouched. Without a last
    // month working starts at zero, so 5 days in the record survive only if Compute puts them
    // there.
    m_args = working.Args;
    m_brDni = working.BrDni;
    m_brDniRL = working.BrDniRL;
    m_suma = working.Suma;
    m_sumaRL = working.SumaRL;
}
