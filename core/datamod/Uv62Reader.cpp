/*
 * Fills a TUv62Info from one row of dolmUv62, found by its ID or by person and contract date. The
 * search only determines the ID and leaves the reading to ReadUv62Info, so both ways give the same
 * record. Each way resets Info first, so nothing of an earlier record stays when no row is found.
 */
#include "Uv62Reader.h"

#include "DataSet.h"
#include "FolderDb.h"
#include "QdDates.h"
#include "TDataMod.h"
#include "TDogOsnov.h"
#include "TipDocTexts.h"

namespace {

QString firstBeginningWith(int code, auto texts)
{
    const QString prefix = QString::number(code);
    for (QStringView text : texts)
        if (text.startsWith(prefix))
            return text.toString();
    return QString();
}

// A date column; an empty one is the record's empty date (a null QDate).
QDate dateOf(const DataField &field)
{
    // asDate() answers a null column with the empty date, not with a null QDate, so it is turned
    // back here.
    const QDate date = field.asDate();
    return IsEmptyDate(date) ? QDate() : date;
}

} // namespace

void ReadUv62Info(const FolderDb &Db, int ID, TUv62Info &Info)
{
    Info = TUv62Info();
    DataSet row(Db);
    row.setLiveQuery(QStringLiteral("dolmUv62"), QStringLiteral("ID=?"), {ID});
    row.open();
    if (row.isEmpty())
        return;
    // The written return type keeps the reference; a deduced one would copy the whole DataField,
    // hooks included, at each call.
    auto f = [&row](const char *name) -> const DataField & {
        return row.fieldByName(QLatin1String(name));
    };
    Info.ID = f("ID").asInteger();
    Info.FirstName = f("FirstName").asString();
    Info.SurName = f("SurName").asString();
    Info.Family = f("Family").asString();
    Info.IsLn4 = f("IsLn4").asBoolean();
    Info.EGN = f("EGN").asString();
    Info.TipDoc = f("TipDoc").asInteger();
    Info.TipDocText = firstBeginningWith(Info.TipDoc, TipDocTexts);
    Info.DogOsnov = f("DogOsnov").asInteger();
    // Holds views of the names, not copies; firstBeginningWith copies only the text that matches.
    QList<QStringView> grounds;
    for (const TDogOsnov &ground : DogOsnovTable)
        grounds << ground.Name;
    Info.DogOsnovText = firstBeginningWith(Info.DogOsnov, grounds);
    Info.DogNomer = f("DogNomer").asString();
    Info.DogVuznagr = f("DogVuznagr").asFloat();
    Info.DogDate = dateOf(f("DogDate"));
    Info.DogSrok = dateOf(f("DogSrok"));
    Info.ID_NKPD = f("ID_NKPD").asString();
    Info.ImeDluj = f("ImeDluj").asString();
    Info.ID_NKID = f("ID_NKID").asString();
    Info.ImeDeinost = f("ImeDeinost").asString();
    Info.DateEnd = dateOf(f("DateEnd"));
}

void ReadUv62Info(int ID, TUv62Info &Info)
{
    ReadUv62Info(DataMod().Db(), ID, Info);
}

void FindUved62(const FolderDb &Db, const QString &EGN, const QDate &DogDate, TUv62Info &Info)
{
    Info = TUv62Info();
    // An invalid date would be bound as an empty text, so it is answered without a query.
    if (!DogDate.isValid())
        return;
    // The aggregate gives one row even when nothing matches, with a null in it, and settles
    // duplicates: of the IDs 7 and 12 it gives 7. The date is compared as the text "yyyy-MM-dd",
    // the form in which FieldValueToSql stores a date field.
    const QVariant id = Db.scalar(
        QStringLiteral("select min(ID) from dolmUv62 where EGN=? and DogDate=?"),
        {EGN, DogDate.toString(Qt::ISODate)});
    if (id.isNull())
        return;
    ReadUv62Info(Db, id.toInt(), Info);
}

void FindUved62(const QString &EGN, const QDate &DogDate, TUv62Info &Info)
{
    FindUved62(DataMod().Db(), EGN, DogDate, Info);
}
