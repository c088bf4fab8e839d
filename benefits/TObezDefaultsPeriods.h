#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QList>
#include <QString>

#include "FolderDb.h"

class TObezVid;

// The periods of a kind's defaults (dolmObezDefs) as the defaults window lists and
// changes them, and the reading of its generated fields for "Запис". No widgets.
class TObezDefaultsPeriods
{
public:
    // One generated field as typed: the argument's number, its type and its text.
    struct TTypedArg
    {
        int Number = 0;
        int FieldType = 0;
        QString Text;
    };
    // The refused field of "Запис".
    struct TRefusal
    {
        int Number = 0;
        QString Message;
    };

    // The start dates of the kind's periods, ascending.
    static QList<QDate> Load(const FolderDb &Db, int VidID);
    // The list text of period Index: "dd.mm.yyyy-dd.mm.yyyy" up to the next period's
    // start, "dd.mm.yyyy-~~~~~~~~~" for the latest.
    static QString PeriodText(const QList<QDate> &Periods, int Index);
    // Inserts a period with empty arguments; false (and nothing inserted) when the
    // kind has a period of exactly that start date.
    static bool Add(const FolderDb &Db, int VidID, const QDate &Start);
    static void Delete(const FolderDb &Db, int VidID, const QDate &Start);
    // Writes the typed fields for the period: a blank field clears its argument,
    // another field is stored converted by its type; the arguments not given stay.
    // A text that is no value of its type is refused with its warning and nothing is
    // stored.
    static std::optional<TRefusal> Save(const TObezVid &Vid, const QDate &Period, const std::vector<TTypedArg> &Args);
};
