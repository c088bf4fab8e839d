#include "PlatOtpSprReader.h"

#include <QDate>

#include "DataField.h"
#include "DataSet.h"
#include "MonthKey.h"

QList<TPlatOtpPerson> ReadPlatOtpSpr(const FolderDb &Db, int Godina, bool Neplateni)
{
    const QString days =
        Neplateni ? QStringLiteral("coalesce(sum(BrDniNeplBezZov), 0) + coalesce(sum(BrDniNepl), 0) "
                                   "+ coalesce(sum(BrDniNeplSluz), 0) + coalesce(sum(Nepl_Ch167a), 0) "
                                   "+ coalesce(sum(BrDniNeplBezStaj), 0)")
                  : QStringLiteral("coalesce(sum(PlatOtp_DniV), 0)");
    DataSet query(Db);
    query.setSql(QStringLiteral("select EGN, Godina_Mesec, max(Ime) as Ime, %1 as Dni from dolmVedom "
                                "where Vid<>1 and Godina_Mesec between ? and ? "
                                "group by EGN, Godina_Mesec order by EGN, Godina_Mesec")
                     .arg(days),
                 {MonthKey(Godina, 1), MonthKey(Godina, 12)});
    query.open();
    QList<TPlatOtpPerson> persons;
    for (query.first(); !query.eof(); query.next()) {
        const QString egn = query.fieldByName(QStringLiteral("EGN")).asString();
        if (persons.isEmpty() || persons.last().EGN != egn)
            persons.append({egn, query.fieldByName(QStringLiteral("Ime")).asString(), {}});
        const int month = query.fieldByName(QStringLiteral("Godina_Mesec")).asDate().month();
        persons.last().Days[std::size_t(month - 1)] += query.fieldByName(QStringLiteral("Dni")).asInteger();
    }
    return persons;
}

QList<TUdrujSum> ReadUdrujSpr(const FolderDb &Db, int Godina, int Mesec)
{
    DataSet query(Db);
    query.setSql(QStringLiteral("select v.TextSuma as TextSuma, coalesce(sum(o.Suma), 0) as Suma "
                                "from dolmObez o join dolmObezVid v on v.ID = o.Vid "
                                "where o.Godina_Mesec=? and o.Udrujka=1 group by v.ID order by v.ID"),
                 {MonthKey(Godina, Mesec)});
    query.open();
    QList<TUdrujSum> sums;
    for (query.first(); !query.eof(); query.next())
        sums.append({query.fieldByName(QStringLiteral("TextSuma")).asString(),
                     query.fieldByName(QStringLiteral("Suma")).asCurrency()});
    return sums;
}
