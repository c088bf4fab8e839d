#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "FolderDb.h"
#include "TTegPar.h"

// One dolmObezVid row as the kind windows read and write it. Flags holds the tax
// flags as one byte: 1 OblSocOs, 2 OblZOV, 4 OblDZPO, 8 Obl_S_DOD.
struct TObezVidRow
{
    int ID = 0;
    QString Ime;
    QString TextBrDni;
    QString TextSuma;
    int InternalVid = 0;
    unsigned char Flags = 0;
    bool Udrujka = false;
    TTegPar TegPar;
    bool Li4Udrujka = false;
};

// One kind of a list: its ID and name.
struct TObezVidListItem
{
    int ID = 0;
    QString Ime;
};

// The firm's kinds of benefits and deductions (dolmObezVid) as the kind windows
// change them: creating, reading, updating and deleting a row, whether a record
// uses a kind, the lists of kinds and of the built-in models. No widgets.
class TObezVidRows
{
public:
    // Appends the row: the days and sum texts are the name when not given (null),
    // the tax flags come from the byte, Li4Udrujka from Personal. Returns the ID of
    // the row inserted; 0 when nothing was inserted.
    static int CreateVid(const FolderDb &Db, const QString &Name, const QString &TextBrDni, bool Personal,
                         const TTegPar &TegPar, bool Udrujka, unsigned char Flags, int InternalVid,
                         const QString &TextSuma);
    // The row of the ID; nothing when it is missing.
    static std::optional<TObezVidRow> ReadVid(const FolderDb &Db, int ID);
    // Writes the row's names, model, paragraph and personal flag, and the tax flags
    // when WriteFlags is set; all of it or, on an error, nothing.
    static void UpdateVid(const FolderDb &Db, const TObezVidRow &Row, bool WriteFlags);
    static void DeleteVid(const FolderDb &Db, int ID);
    // True when some record (dolmObez) is of the kind.
    static bool IsVidUsed(const FolderDb &Db, int ID);
    // The deduction kinds (Udrujka true) or the benefit kinds (Udrujka false or
    // null), by ID.
    static QList<TObezVidListItem> VidList(const FolderDb &Db, bool Udrujka);
    // The built-in models with a name that are deductions (or not), ascending.
    static QList<int> ModelList(bool Udrujka);
};
