/*
 * Builds the query and caption of the notification list, supplies its calculated columns and
 * deletes a notification together with its links. The filter adds a placeholder and its bound
 * value in the same step, which keeps the two in the same order. The columns are worked out from
 * the fields of the current row, read by name. Deletion works on the database alone and refreshes
 * no open dataset.
 */
#include "Uv62List.h"

#include "DataSet.h"
#include "FolderDb.h"
#include "TDogOsnov.h"
#include "TipDocTexts.h"
#include "Transaction.h"
#include "Uv62Entry.h"

TUv62ListFilter Uv62ListFilter(Uv62ListFlags Flags, const QString &EGN, const QString &Ime, bool PersonSelected)
{
    TUv62ListFilter filter;
    QStringList conditions;
    QString person;
    // Both texts must hold more than spaces: a row with an EGN but a blank name gives the
    // unfiltered list, and PersonOnly stays false. Trimming serves only this test; the values are
    // bound and shown as given.
    if (PersonSelected && !EGN.trimmed().isEmpty() && !Ime.trimmed().isEmpty()) {
        conditions << QStringLiteral("EGN = ?");
        filter.Params << EGN;
        person = QStringLiteral(" [за ") + EGN + QStringLiteral(" / ") + Ime + QLatin1Char(']');
        filter.PersonOnly = true;
    }
    QString prefix;
    // The chain lets one type condition through at most. With contracts and agreements both set (4
    // + 8 = 12) only the contracts are listed. The type condition adds to that of the person, as
    // in "where EGN = ? and TipDoc = 2".
    if (Flags & uvContractsOnly) {
        conditions << QStringLiteral("TipDoc in (0, 1)");
        prefix = QStringLiteral("[договори] ");
    } else if (Flags & uvAgreementsOnly) {
        conditions << QStringLiteral("TipDoc = 2");
        prefix = QStringLiteral("[доп.спор.] ");
    } else if (Flags & uvTerminationsOnly) {
        conditions << QStringLiteral("TipDoc = 3");
        prefix = QStringLiteral("[прекратявания] ");
    }
    filter.Sql = QStringLiteral("select * from dolmUv62");
    if (!conditions.isEmpty())
        filter.Sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    // The ID settles the order of notifications with the same DogDate, so they do not change
    // places between openings.
    filter.Sql += QStringLiteral(" order by DogDate desc, ID desc");
    filter.Caption = QStringLiteral("Уведомления по чл. 62, ал. 4 от КТ ") + prefix + person;
    return filter;
}

QString Uv62PersonFilterText(const QString &EGN, const QString &Ime)
{
    return QStringLiteral("Само за ") + EGN + QStringLiteral(" / ") + Ime;
}

void AddUv62ListColumns(DataSet &List)
{
    List.addCalcField(TFieldDecl{QStringLiteral("WholeName"), TFieldKind::Alpha, 50, false});
    List.addCalcField(TFieldDecl{QStringLiteral("TipDocStr"), TFieldKind::Alpha, 100, false});
    List.addCalcField(TFieldDecl{QStringLiteral("DogOsnovStr"), TFieldKind::Alpha, 100, false});
    List.onCalcFields([](DataSet &ds) {
        auto text = [&ds](const char *name) { return ds.fieldByName(QLatin1String(name)).asString(); };
        // The cuts to 50 here and to 100 for DogOsnovStr repeat the widths declared for the
        // columns above; change them together.
        ds.fieldByName(QStringLiteral("WholeName"))
            .setAsString(JoinUv62Names(text("FirstName"), text("SurName"), text("Family")).left(50));
        QString tipDoc = TipDocShortText(ds.fieldByName(QStringLiteral("TipDoc")).asInteger());
        if (!text("DogNomer").isEmpty())
            tipDoc += QStringLiteral(" № ") + text("DogNomer");
        ds.fieldByName(QStringLiteral("TipDocStr")).setAsString(tipDoc);
        ds.fieldByName(QStringLiteral("DogOsnovStr"))
            .setAsString(DogOsnovName(ds.fieldByName(QStringLiteral("DogOsnov")).asInteger()).left(100));
    });
}

void DeleteUv62(const FolderDb &Db, int ID)
{
    RunInTransaction(Db, [&] {
        // The links go back to 0 before the row is deleted, so at no step does a payroll row point
        // to a notification that is gone.
        Db.exec(QStringLiteral("update dolmVedom set Uv62 = 0 where Uv62 = ?"), {ID});
        Db.exec(QStringLiteral("delete from dolmUv62 where ID = ?"), {ID});
    });
}
