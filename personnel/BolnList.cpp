/*
 * Starts, checks and posts one sick-leave certificate as the current row of a dataset owned by the
 * caller. A row begun by AppendBolnList stays pending until PostBolnList has run BolnListError
 * over it without an error. The year reaches the check as a number of its own, so the row's
 * ListGodina text is not looked at there.
 */
#include "BolnList.h"

#include "DataField.h"
#include "DataSet.h"
#include "QdDates.h"
#include "QdMessages.h"

namespace {

bool dateMissing(const DataSet &List, const QString &Name)
{
    // A null field and an empty date value both count as missing.
    const DataField &field = List.fieldByName(Name);
    return field.isNull() || IsEmptyDate(field.asDate());
}

bool textMissing(const DataSet &List, const QString &Name)
{
    return List.fieldByName(Name).asString().trimmed().isEmpty();
}

} // namespace

void AppendBolnList(DataSet &List, const QString &EGN, const QDate &Today)
{
    List.append();
    List.fieldByName(QStringLiteral("EGN")).setAsString(EGN);
    List.fieldByName(QStringLiteral("FromDate")).setAsDate(Today);
    List.fieldByName(QStringLiteral("ToDate")).setAsDate(Today);
    List.fieldByName(QStringLiteral("ListGodina")).setAsString(QString::number(Today.year()));
    List.fieldByName(QStringLiteral("Continuation")).setAsBoolean(false);
}

QString BolnListError(const DataSet &List, int ListGodina)
{
    if (dateMissing(List, QStringLiteral("FromDate")))
        return QStringLiteral("Въведете начална дата на болничния лист");
    if (dateMissing(List, QStringLiteral("ToDate")))
        return QStringLiteral("Въведете крайна дата на болничния лист");
    if (textMissing(List, QStringLiteral("ListNomer")))
        return QStringLiteral("Въведете лист номер");
    if (textMissing(List, QStringLiteral("ListSeria")))
        return QStringLiteral("Въведете лист серия");
    if (ListGodina == 0)
        return QStringLiteral("Въведете лист година");
    return QString();
}

bool PostBolnList(DataSet &List, int ListGodina)
{
    const QString error = BolnListError(List, ListGodina);
    if (!error.isEmpty()) {
        ShowWarning(error);
        return false;
    }
    // The year goes into the row after the check, so a refused certificate keeps the year text it
    // had.
    List.fieldByName(QStringLiteral("ListGodina")).setAsString(QString::number(ListGodina));
    List.post();
    return true;
}
