#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "FolderDb.h"
#include "IObez.h"
#include "ObezGroup.h"
#include "TAutoGenInfo.h"

class DataSet;
class IDolmOperator;
class IObezEditDialog;
class TObezVid;
class TObezVidCache;

// One benefit or deduction of one person in one month: a row of dolmObez, tied to
// the person's payroll row (dolmVedom) by VedomID. The record loads and saves its
// row, initialises a new one from its kind's defaults and from last month's record,
// lets its kind compute days and sums, runs the edit window and mirrors its values
// into the payroll row's own columns of its kind.
//
// It works on the firm's database and engine given at construction; it owns its
// kind object. Calling order: construct; set the payroll-row dataset when the row is
// to be updated; load, load-or-create or initialise; then edit, set values or
// recompute; save; destroy.
//
// A VedomID of 0 means "bound to no payroll row": when loading, it selects the
// records of the person and month whatever their VedomID; any other value (and any
// value at all when saving and deleting) selects the records of that payroll row
// and those bound to none (VedomID null or 0). A month is the date of its first day;
// the empty date is "no month".
class TObez final : public IObez
{
public:
    TObez(const FolderDb &Db, IDolmOperator &Engine);
    ~TObez() override;
    TObez(const TObez &) = delete;
    TObez &operator=(const TObez &) = delete;

    // The payroll-row dataset the record mirrors into, positioned on the person's
    // row (not owned); nullptr: none.
    void SetVedomDataset(DataSet *Dataset) { m_vedomDataset = Dataset; }
    DataSet *VedomDataset() const { return m_vedomDataset; }
    // The kinds of the run the record belongs to (not owned); nullptr: the record
    // reads its kinds from the database itself.
    void SetVidCache(TObezVidCache *Cache) { m_vidCache = Cache; }
    void SetGodinaMesec(const QDate &Month) { m_godinaMesec = Month; }
    void SetEGN(const QString &EGN) { m_egn = EGN; }
    void SetID(int ID) { m_id = ID; }
    void SetVedomID(int VedomID) { m_vedomId = VedomID; }
    // Values applied by InitNew and Load when HasPreset is set (zero or Null: none).
    void SetPreset(const TAutoGenInfo &Preset) { m_preset = Preset; }
    void SetHasPreset(bool Value) { m_hasPreset = Value; }

    // ---- IObez ----
    int GetMesec() const override { return m_godinaMesec.month(); }
    int GetGodina() const override { return m_godinaMesec.year(); }
    QDate GetGodinaMesec() const override { return m_godinaMesec; }
    QString GetEGN() const override { return m_egn; }
    int GetBrDni() const override { return m_brDni; }
    int GetBrDniRL() const override { return m_brDniRL; }
    long double GetSuma() const override { return m_suma; }
    bool GetNotAutoGen() const override { return m_notAutoGen; }
    bool GetUseLastMonth() const override { return m_useLastMonth; }
    QVariant GetArg(int Index) const override;
    bool GetForceRecalc() const override { return m_forceRecalc; }
    void SetForceRecalc(bool Value) override { m_forceRecalc = Value; }
    // "TObez.GetValueByName: Невалидно име на поле '<name>'" for an unknown name (the
    // setter names itself "TObez.SetValueByName").
    QVariant GetValueByName(const QString &Name) const override;
    void SetValueByName(const QString &Name, const QVariant &Value) override;

    // ---- Further values ----
    int GetID() const { return m_id; }
    int GetVedomID() const { return m_vedomId; }
    long double GetSumaRL() const { return m_sumaRL; }
    // The kind object; nullptr before a load or initialisation and after a deletion.
    const TObezVid *Vid() const { return m_vid.get(); }
    QString GetTegPar() const;
    QString GetTegParIme() const;
    void SetArg(int Index, const QVariant &Value);
    void SetBrDni(int Value) { m_brDni = Value; }
    void SetBrDniRL(int Value) { m_brDniRL = Value; }
    void SetSuma(long double Value) { m_suma = Value; }
    void SetSumaRL(long double Value) { m_sumaRL = Value; }
    void SetNotAutoGen(bool Value) { m_notAutoGen = Value; }
    void SetUseLastMonth(bool Value) { m_useLastMonth = Value; }
    // The kind's answer for this record.
    bool ContinuesNextMonth() const;

    // Zero days and sums and ten Null arguments: the empty filter and preset.
    static void ClearAutoGenInfo(TAutoGenInfo &Info);
    // Appends the IDs of the group's kinds.
    static void GetVidIDs(const FolderDb &Db, ObezGroup Group, QList<int> &IDs);

    // ---- Loading and initialising ----
    // Loads the stored record ID of the person in the month. When the record is not
    // found (missing, of another month or payroll row, or its person has no payroll
    // row in the month) EObezMissing is raised, and the row is deleted when the person
    // has no payroll row in the record's month. The kind's errors (EObezVidNotFound,
    // EAssertionFailed) and database errors reach the caller and delete nothing. An argument text that
    // cannot be read is Null. With a preset: when applying it changed something, the
    // record is recomputed.
    void Load(int VedomID, const QString &EGN, int ID, const QDate &Month);
    // The person's record of the group's first kind in the month, or a new one. A
    // stored row that is missing its payroll row, or whose kind can no longer be made,
    // is deleted and a new record initialised; other errors reach the caller. A group
    // without kinds raises "Няма вид обезщетение с модел <group>".
    void LoadOrCreate(int VedomID, const QString &EGN, ObezGroup Group, const QDate &Month);
    void LoadOrCreatePreset(int VedomID, const QString &EGN, const TAutoGenInfo &Preset,
                            ObezGroup Group, const QDate &Month);
    // A new record of the kind: its defaults for the month (all Null without a period
    // of defaults), the kind's NotAutoGen and UseLastMonth, the preset, the
    // computation; then the kind's check, whose refusal reaches the caller. An error
    // of the database reaches the caller.
    void InitNew(int VedomID, const QString &EGN, int VidID, const QDate &Month);
    // Applies the preset: each non-zero day and sum that differs replaces the
    // record's, each non-Null argument is stored. True when anything was replaced or
    // any argument given.
    bool ApplyPreset();
    // Computes the record: continues last month's record of the kind when
    // UseLastMonth is set (taking over the arguments the kind marks; UseLastMonth is
    // cleared when none was taken over or there is no such record), then lets the kind
    // compute. An error of the database reaches the caller.
    void Recalc();

    // ---- Editing ----
    // Runs the edit window: 1 when confirmed (the window's values stored in the
    // record), 2 when cancelled or when no window is installed (nothing shown).
    int Edit();
    // Builds the window's boxes (Rebuild, or when it has none yet) or rewrites the
    // texts of the existing ones from the record.
    void FillEditFields(IObezEditDialog &Dialog, bool Rebuild);

    // ---- Storing ----
    // Inserts the record's row (ID 0; ID stays 0) or updates it (an update of a row
    // that is no longer there raises EObezMissing); a VedomID of 0 is stored as null.
    // Then, with a payroll-row dataset, mirrors the arguments with an AutoKey and the
    // kind's own columns into the row and leaves it in edit, unposted.
    void Save();
    // DeleteByID of the record's ID.
    void Delete();
    // Deletes the row (nothing when there is none) and clears its columns in the
    // payroll row; the record is left without a kind. One transaction.
    void DeleteByID(int ID);
    // Deletes every row of the kind, person and month (of the payroll row and those
    // bound to none), clearing the payroll row's columns after each. One transaction.
    void DeleteByVid(int VedomID, const QString &EGN, int VidID, const QDate &Month);
    // DeleteByVid for every kind of the group, in one transaction.
    void DeleteByGroup(int VedomID, const QString &EGN, ObezGroup Group, const QDate &Month);
    // Sets the kind's own columns of the payroll row to 0 and the AutoKey columns of
    // its arguments to null, and posts the row; the row is then in edit again.
    void ClearVedomFields();

private:
    // The kind object; raises EAssertionFailed when the record has none.
    const TObezVid &kind() const;
    // The kind of the ID (TObezVid::GetVidObj), through the run's kinds when set.
    std::unique_ptr<TObezVid> makeVid(int ID) const;
    // GetVidIDs of the group, through the run's kinds when set.
    QList<int> vidIDs(ObezGroup Group) const;
    void loadStored(int VedomID, const QString &EGN, int ID, const QDate &Month,
                    std::unique_ptr<TObezVid> Kind);
    void clearVedomFieldsOf(const TObezVid &Kind);
    void mirrorIntoVedom();
    int argIndexOf(const QString &Name) const;
    // The exit check of a box of the edit window, then storing its value; false when
    // the entry was refused (warning shown, text restored, box focused).
    bool checkEditField(IObezEditDialog &Dialog, int Tag);
    // The mode handler of the edit window.
    void modeChanged(IObezEditDialog &Dialog);
    // The record's text of a box: its days, its sum, or its argument.
    QString restoredText(int Tag) const;

    FolderDb m_db;
    IDolmOperator &m_engine;
    std::unique_ptr<TObezVid> m_vid;
    QString m_egn;
    TObezVidArgValues m_args = NullObezArgs();
    int m_brDni = 0;
    long double m_suma = 0;
    bool m_notAutoGen = false;
    bool m_useLastMonth = false;
    int m_id = 0;
    QDate m_godinaMesec;
    DataSet *m_vedomDataset = nullptr;
    TObezVidCache *m_vidCache = nullptr;
    bool m_hasPreset = false;
    TAutoGenInfo m_preset;
    long double m_sumaRL = 0;
    bool m_forceRecalc = false;
    int m_brDniRL = 0;
    int m_vedomId = 0;
};
