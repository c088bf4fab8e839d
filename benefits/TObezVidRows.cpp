/*
 * Moves the kinds of benefits and deductions between dolmObezVid and TObezVidRow with positional
 * SQL parameters. Nothing is kept between calls; each database call works on the FolderDb it is
 * given. In memory the tax flags are bits of one byte, in the table four 0/1 columns: bit() splits
 * them on writing and ReadVid joins them again. ModelList alone needs no database, since it reads
 * the built-in table.
 */
#include "TObezVidRows.h"

#include <QSqlQuery>
#include <QVariant>

#include "InternalObezTable.h"
#include "TObezVid.h"
#include "Transaction.h"

namespace {

// Stores an empty paragraph text as NULL; ReadVid turns the NULL back into an empty string.
QVariant textOrNull(const QString &Text)
{
    return Text.isEmpty() ? QVariant() : QVariant(Text);
}

// Flags 5 (1 + 4) gives 1 for flag 4 and 0 for flag 2.
int bit(unsigned char Flags, unsigned char Flag)
{
    return (Flags & Flag) != 0 ? 1 : 0;
}

} // namespace

int TObezVidRows::CreateVid(const FolderDb &Db, const QString &Name, const QString &TextBrDni, bool Personal,
                            const TTegPar &TegPar, bool Udrujka, unsigned char Flags, int InternalVid,
                            const QString &TextSuma)
{
    // Only a null text falls back on the name; an empty one that is not null is stored as given.
    // The values must stay in the order of the column list.
    const QSqlQuery q = Db.exec(
        QStringLiteral("insert into dolmObezVid (Ime, TextBrDni, TextSuma, InternalVid, OblSocOs, OblZOV, OblDZPO, "
                       "Obl_S_DOD, Udrujka, TegPar, TegParIme, Li4Udrujka) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {Name, TextBrDni.isNull() ? Name : TextBrDni, TextSuma.isNull() ? Name : TextSuma, InternalVid,
         bit(Flags, TObezVid::FlagSocOs), bit(Flags, TObezVid::FlagZOV), bit(Flags, TObezVid::FlagDZPO),
         bit(Flags, TObezVid::FlagDOD), Udrujka ? 1 : 0, textOrNull(TegPar.TegPar), textOrNull(TegPar.TegParIme),
         Personal ? 1 : 0});
    // Qt gives -1 when the count is unknown, which also ends here as 0.
    if (q.numRowsAffected() < 1)
        return 0;
    return q.lastInsertId().toInt();
}

std::optional<TObezVidRow> TObezVidRows::ReadVid(const FolderDb &Db, int ID)
{
    QSqlQuery q = Db.exec(QStringLiteral("select ID, Ime, TextBrDni, TextSuma, InternalVid, OblSocOs, OblZOV, "
                                         "OblDZPO, Obl_S_DOD, Udrujka, TegPar, TegParIme, Li4Udrujka "
                                         "from dolmObezVid where ID=?"),
                          {ID});
    if (!q.next())
        return std::nullopt;
    TObezVidRow row;
    row.ID = q.value(0).toInt();
    row.Ime = q.value(1).toString();
    row.TextBrDni = q.value(2).toString();
    row.TextSuma = q.value(3).toString();
    row.InternalVid = q.value(4).toInt();
    // The order must match columns 5 to 8 of the select: OblDZPO is column 7, so i = 2 sets
    // FlagDZPO. A NULL column reads as 0 and leaves its bit clear.
    const unsigned char flags[] = {TObezVid::FlagSocOs, TObezVid::FlagZOV, TObezVid::FlagDZPO, TObezVid::FlagDOD};
    for (int i = 0; i < 4; ++i) {
        if (q.value(5 + i).toInt() != 0)
            row.Flags |= flags[i];
    }
    row.Udrujka = q.value(9).toInt() != 0;
    row.TegPar = {q.value(10).toString(), q.value(11).toString()};
    row.Li4Udrujka = q.value(12).toInt() != 0;
    return row;
}

// Row.Udrujka is not written, so a kind cannot change here between benefit and deduction. Without
// WriteFlags, Row.Flags is ignored and the stored flags stay.
void TObezVidRows::UpdateVid(const FolderDb &Db, const TObezVidRow &Row, bool WriteFlags)
{
    Transaction transaction(Db);
    Db.exec(QStringLiteral("update dolmObezVid set Ime=?, TextBrDni=?, TextSuma=?, InternalVid=?, TegPar=?, "
                           "TegParIme=?, Li4Udrujka=? where ID=?"),
            {Row.Ime, Row.TextBrDni, Row.TextSuma, Row.InternalVid, textOrNull(Row.TegPar.TegPar),
             textOrNull(Row.TegPar.TegParIme), Row.Li4Udrujka ? 1 : 0, Row.ID});
    if (WriteFlags)
        Db.exec(QStringLiteral("update dolmObezVid set OblSocOs=?, OblZOV=?, OblDZPO=?, Obl_S_DOD=? where ID=?"),
                {bit(Row.Flags, TObezVid::FlagSocOs), bit(Row.Flags, TObezVid::FlagZOV),
                 bit(Row.Flags, TObezVid::FlagDZPO), bit(Row.Flags, TObezVid::FlagDOD), Row.ID});
    transaction.commit();
}

void TObezVidRows::DeleteVid(const FolderDb &Db, int ID)
{
    Db.exec(QStringLiteral("delete from dolmObezVid where ID=?"), {ID});
}

bool TObezVidRows::IsVidUsed(const FolderDb &Db, int ID)
{
    return Db.scalar(QStringLiteral("select count(*) from dolmObez where vid=?"), {ID}).toInt() > 0;
}

QList<TObezVidListItem> TObezVidRows::VidList(const FolderDb &Db, bool Udrujka)
{
    // NULL satisfies neither <>0 nor =0, so without the explicit null test such a kind would be in
    // neither list.
    QSqlQuery q = Db.exec(Udrujka ? QStringLiteral("select ID, Ime from dolmObezVid where Udrujka<>0 order by ID")
                                  : QStringLiteral("select ID, Ime from dolmObezVid where Udrujka=0 or Udrujka is null "
                                                   "order by ID"));
    QList<TObezVidListItem> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toString()});
    return list;
}

QList<int> TObezVidRows::ModelList(bool Udrujka)
{
    QList<int> models;
    const auto &table = InternalObezTable();
    for (int i = 0; i < int(table.size()); ++i) {
        // Nameless entries are skipped but still count, as the result holds table positions.
        if (!table[i].Name.isEmpty() && (table[i].IsUdrujka != 0) == Udrujka)
            models << i;
    }
    return models;
}
