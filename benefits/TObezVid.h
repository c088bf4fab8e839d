#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "FolderDb.h"
#include "TAutoGenInfo.h"
#include "TFoundObez.h"
#include "TObezOptionsWindow.h"
#include "TObezVidArg.h"
#include "TObezVidTexts.h"

class DataSet;
class IDolmOperator;
class IObez;

// A benefit kind: a row of dolmObezVid (name, report captions, the contribution and
// tax flags, the budget paragraph) with the built-in behaviour its InternalVid
// selects. Each behaviour is a class derived from this one (one file each) that the
// factory GetVidObj makes; adding a behaviour is adding its class and its case in
// the factory.
//
// A kind object mirrors its row as read when it was made and never changes; it
// keeps the database of its folder for its own queries (defaults, last month's
// values). The caller of the factory owns it.
class TObezVid
{
public:
    // Bits of Flags(): the kind's amounts enter these contributions and the tax.
    enum : unsigned char { FlagSocOs = 1, FlagZOV = 2, FlagDZPO = 4, FlagDOD = 8 };

    virtual ~TObezVid();
    TObezVid(const TObezVid &) = delete;
    TObezVid &operator=(const TObezVid &) = delete;

    // ---- The factory ----
    // The kind of the ID. Raises EObezVidNotFound without a row, EAssertionFailed
    // for an internal kind 0 ("Избраният вид <ID> няма дефиниран вътрешен тип") and
    // for an internal kind without a behaviour ("Не поддържан тип обект за
    // обезщетения"); only the low 7 bits of InternalVid count.
    static std::unique_ptr<TObezVid> GetVidObj(const FolderDb &Db, int ID);
    // The kind of the first row (in the order of the primary index) whose stored
    // InternalVid equals the value (not masked). No row: nullptr when AllowMissing,
    // else an error "Не съществува такъв вид обезщетение".
    static std::unique_ptr<TObezVid> GetVidObjByInternalVid(const FolderDb &Db, int InternalVid,
                                                           bool AllowMissing);
    // The kind of a dolmObezVid row (the dataset's current record), raising as
    // GetVidObj does for its internal kind.
    static std::unique_ptr<TObezVid> MakeVidObj(const FolderDb &Db, const DataSet &Row);
    // The ID of the first row (in the order of the primary index) whose stored
    // InternalVid equals the value; an invalid value when there is none.
    static QVariant FirstIDOfInternalVid(const FolderDb &Db, int InternalVid);
    // What GetVidObjByInternalVid gives when there is no such kind.
    static std::unique_ptr<TObezVid> MissingInternalVid(bool AllowMissing);
    // Appends the captions of each found kind, in order (three empty texts for a kind
    // that no longer exists).
    static void GetVidTexts(const FolderDb &Db, const TArrayOfFoundObezs &Found,
                            TObezVidTextsArray &Texts);

    // ---- The row ----
    int ID() const { return m_id; }
    const QString &IME() const { return m_ime; }
    const QString &TextBrDni() const { return m_textBrDni; }
    const QString &TextSuma() const { return m_textSuma; }
    // FlagSocOs, FlagZOV, FlagDZPO and FlagDOD for the columns OblSocOs, OblZOV,
    // OblDZPO and Obl_S_DOD that are true.
    unsigned char Flags() const { return m_flags; }
    const QString &TegPar() const { return m_tegPar; }
    const QString &TegParIme() const { return m_tegParIme; }
    const FolderDb &Db() const { return m_db; }

    // ---- The behaviour ----
    virtual int GetInternalVid() const = 0;
    // Ten empty slots.
    virtual const TObezVidArgs &GetArgDefs() const;
    // Plain (no options).
    virtual TObezOptionsWindow GetOptionsFormClass() const;
    // "Настройки": the caption of the options button.
    virtual QString GetOptionsCaption() const;
    // Computes the working values of the record; the record's engine serves the month
    // data and the statutory figures. The base copies the record's values
    // (CopyValuesFromObez).
    virtual void Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const;
    // False: the values may be computed.
    virtual bool IsManualOnly() const;
    // True: the edit window offers continuation from last month.
    virtual bool CanUseLastMonth() const;
    // The dolmVedom columns that receive BrDni, BrDniRL, Suma and SumaRL on save;
    // empty: none.
    virtual QString GetFieldBrDni() const;
    virtual QString GetFieldBrDniRL() const;
    virtual QString GetFieldSuma() const;
    virtual QString GetFieldSumaRL() const;
    // NotAutoGen (false) and UseLastMonth (true) of a new record of the month.
    virtual bool DefaultNotAutoGen(const QDate &Month) const;
    virtual bool DefaultUseLastMonth(const QDate &Month) const;
    // Whether the record runs on into the next month: false.
    virtual bool ContinuesNextMonth(const IObez &Obez) const;
    // Refuses a newly initialised record by raising an error; the base accepts it.
    virtual void CheckNewRecord(const IObez &Obez) const;

    // ---- Defaults per period (dolmObezDefs) ----
    // The defaults of the latest period not after the month: each argument's text
    // converted by its type; an empty text, a text that does not convert, and every
    // argument when there is no period, give Null. Earlier periods are not read.
    void GetDefaults(TObezVidArgValues &Values, const QDate &Month) const;
    // Stores the non-Null values as the period's texts (a row is inserted when the
    // period has none); a Null value leaves its column, a value the column refuses
    // is stored as Null. The arguments numbered in Cleared (1..10) are stored empty.
    void SaveDefaults(const TObezVidArgValues &Values, const QDate &Period, const QList<int> &Cleared = {}) const;
    // Some argument has a default per period.
    bool HasDefaults() const;
    // The options window is not the plain one.
    bool HasOptions() const;

    // ---- Values ----
    // The person's first record of this kind in the month (in the order of the
    // primary index): days, sums and arguments. No record: ERecordNotFound
    // "TObez.GetValuesByDate"; any other error reaches the caller.
    void GetValuesByDate(const QString &EGN, const QDate &Month, TAutoGenInfo &Info) const;
    // The argument whose name equals Name without regard to case; a Null argument
    // reads as the integer 0. An unknown name raises
    // "TObezVid.GetValueByName: Невалидно име на поле '<name>'" (the setter names
    // itself "TObezVid.SetValueByName").
    QVariant GetValueByName(const TAutoGenInfo &Info, const QString &Name) const;
    void SetValueByName(TAutoGenInfo &Info, const QString &Name, const QVariant &Value) const;
    // BrDni, BrDniRL, Suma and the arguments from the record; SumaRL is kept.
    void CopyValuesFromObez(const IObez &Obez, TAutoGenInfo &Info) const;

protected:
    // Reads the kind from a dataset positioned on its dolmObezVid row.
    TObezVid(const FolderDb &Db, const DataSet &Row);

private:
    // Index 0..9 of the argument named Name; -1 when none is.
    int argIndexOf(const QString &Name) const;

    FolderDb m_db;
    QString m_ime;
    int m_id = 0;
    QString m_textBrDni;
    QString m_textSuma;
    unsigned char m_flags = 0;
    QString m_tegPar;
    QString m_tegParIme;
};
