/*
 * Lists, adds, deletes and fills the dated defaults of a kind, held in dolmObezDefs by start date.
 * No end is stored: a period runs to the next start, so PeriodText depends on the ascending order
 * Load gives. Save checks the typed texts before it hands them to the kind in one call.
 */
#include "TObezDefaultsPeriods.h"

#include "MonthKey.h"
#include "ObezArgText.h"
#include "QdValues.h"
#include "TAutoGenInfo.h"
#include "TObezVid.h"

namespace {

QString dateText(const QDate &Date)
{
    return Date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QList<QDate> TObezDefaultsPeriods::Load(const FolderDb &Db, int VidID)
{
    QList<QDate> periods;
    QSqlQuery q = Db.exec(QStringLiteral("select Godina_Mesec from dolmObezDefs where Vid=? order by Godina_Mesec"),
                          {VidID});
    // The first ten characters are the yyyy-MM-dd part; a time behind it is cut off.
    while (q.next())
        periods << QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
    return periods;
}

QString TObezDefaultsPeriods::PeriodText(const QList<QDate> &Periods, int Index)
{
    const QString start = dateText(Periods.at(Index));
    if (Index + 1 < Periods.size())
        return start + QLatin1Char('-') + dateText(Periods.at(Index + 1));
    return start + QStringLiteral("-~~~~~~~~~");
}

bool TObezDefaultsPeriods::Add(const FolderDb &Db, int VidID, const QDate &Start)
{
    if (Load(Db, VidID).contains(Start))
        return false;
    Db.exec(QStringLiteral("insert into dolmObezDefs (Godina_Mesec, Vid) values (?, ?)"), {MonthKey(Start), VidID});
    return true;
}

void TObezDefaultsPeriods::Delete(const FolderDb &Db, int VidID, const QDate &Start)
{
    Db.exec(QStringLiteral("delete from dolmObezDefs where Godina_Mesec=? and Vid=?"), {MonthKey(Start), VidID});
}

std::optional<TObezDefaultsPeriods::TRefusal> TObezDefaultsPeriods::Save(const TObezVid &Vid, const QDate &Period,
                                                                        const std::vector<TTypedArg> &Args)
{
    TObezVidArgValues values = NullObezArgs();
    QList<int> cleared;
    for (const TTypedArg &arg : Args) {
        // Other numbers would index outside the ten values.
        if (arg.Number < 1 || arg.Number > 10)
            continue;
        if (arg.Text.trimmed().isEmpty()) {
            // The slot of a blank field stays Null like that of a field not given; only this list
            // tells the kind which ones to clear.
            cleared << arg.Number;
            continue;
        }
        // The first bad text ends the call before SaveDefaults, so fields already converted are
        // dropped as well.
        if (!ArgTextConverts(arg.Text, arg.FieldType))
            return TRefusal{arg.Number, arg.FieldType == ftDateTime ? QStringLiteral("Въведете коректна дата")
                                                                    : QStringLiteral("Въведете коректно число")};
        values[arg.Number - 1] = StrToVar(arg.Text, arg.FieldType);
    }
    Vid.SaveDefaults(values, Period, cleared);
    return std::nullopt;
}
