#include "VedomostReader.h"

#include <QDate>

#include "DataField.h"
#include "DataSet.h"
#include "MonthKey.h"
#include "ObezGroup.h"
#include "TCatInfo.h"
#include "TDolmOperator.h"
#include "TObez.h"
#include "TObezEnumerator.h"
#include "TObezVid.h"
#include "TObezVidTexts.h"
#include "VedomColumns.h"
#include "VedomField.h"

VedomostReader::VedomostReader(const FolderDb &Db, TDolmOperator &Engine, const DataField &NullField)
    : m_db(Db), m_engine(Engine), m_nullField(NullField)
{
}

TVedomostData VedomostReader::Read(int Godina, int Mesec, int Otdel, bool SumRows, bool WithKinds)
{
    TVedomostData data;

    QString sql = QStringLiteral("select * from dolmVedom where Vid<>1 and Godina_Mesec=?");
    QVariantList binds{MonthKey(Godina, Mesec)};
    if (Otdel > 0) {
        sql += QStringLiteral(" and Otdel=?");
        binds << Otdel;
    }
    sql += SumRows ? QStringLiteral(" order by Vid, Nomer") : QStringLiteral(" order by Nomer");

    DataSet query(m_db);
    query.setSql(sql, binds);
    query.open();
    const QList<TVedomColumn> &columns = VedomColumns();
    for (query.first(); !query.eof(); query.next()) {
        TVedomRow row;
        row.ID = query.fieldByName(QStringLiteral("ID")).asInteger();
        row.Vid = query.fieldByName(QStringLiteral("Vid")).asInteger();
        row.EGN = query.fieldByName(QStringLiteral("EGN")).asString();
        row.Ime = query.fieldByName(QStringLiteral("Ime")).asString();
        row.Values.reserve(columns.size());
        for (const TVedomColumn &column : columns)
            row.Values << VedomField(query, column.FieldName, m_nullField).value();
        if (!data.CategoryNames.contains(row.Vid)) {
            TCatInfo info;
            m_engine.GetCatInfo(row.Vid, info);
            data.CategoryNames.insert(row.Vid, info.ImeCat);
        }
        data.Rows << row;
    }
    query.close();

    if (WithKinds) {
        readKinds(Godina, Mesec, ObezGroups::WithoutVedomFields, data.Kinds, data.Records);
        readKinds(Godina, Mesec, ObezGroups::Deductions, data.Deductions, data.Records);
    }
    if (Otdel > 0) {
        data.OtdelName =
            m_db.scalar(QStringLiteral("select Ime from dolmOtdeli where ID=?"), {Otdel}).toString();
    }
    return data;
}

void VedomostReader::readKinds(int Godina, int Mesec, unsigned char Group, QList<TVedomKind> &Kinds,
                               QList<TVedomRecord> &Records)
{
    TObezEnumerator enumerator(m_db, m_engine);
    enumerator.Load(0, QString(), Group, QDate(Godina, Mesec, 1));
    TArrayOfFoundObezs found;
    enumerator.GetFoundObezs(found);
    TObezVidTextsArray texts;
    TObezVid::GetVidTexts(m_db, found, texts);
    for (int i = 0; i < found.size(); ++i) {
        const TFoundObez &f = found.at(i);
        TVedomKind kind;
        kind.VidID = f.VidID;
        kind.HasSuma = f.HasSuma;
        kind.HasSumaRL = f.HasSumaRL;
        kind.HasBrDni = f.HasBrDni;
        kind.HasBrDniRL = f.HasBrDniRL;
        kind.OblSDOD = f.Vid && (f.Vid->Flags() & TObezVid::FlagDOD) != 0;
        if (i < texts.size()) {
            kind.TextBrDni = texts.at(i).TextBrDni;
            kind.TextSuma = texts.at(i).TextSuma;
        }
        Kinds << kind;
    }
    for (int i = 0; i < enumerator.Count(); ++i) {
        const TObez &obez = enumerator.Records(i);
        TVedomRecord record;
        record.EGN = obez.GetEGN();
        record.VedomID = obez.GetVedomID();
        record.VidID = obez.Vid() ? obez.Vid()->ID() : 0;
        record.BrDni = obez.GetBrDni();
        record.BrDniRL = obez.GetBrDniRL();
        record.Suma = obez.GetSuma();
        record.SumaRL = obez.GetSumaRL();
        Records << record;
    }
}
