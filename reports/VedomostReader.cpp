#include "VedomostReader.h"

#include <map>
#include <memory>
#include <vector>

#include <QDate>
#include <QSqlQuery>

#include "DataField.h"
#include "DataSet.h"
#include "EObezVidNotFound.h"
#include "EQdException.h"
#include "MonthKey.h"
#include "ObezGroup.h"
#include "ObezSql.h"
#include "TCatInfo.h"
#include "TDolmOperator.h"
#include "TFoundObez.h"
#include "TObezVid.h"
#include "TObezVidTexts.h"
#include "VedomColumns.h"
#include "VedomField.h"

VedomostReader::VedomostReader(const FolderDb &Db, TDolmOperator &Engine, const DataField &NullField)
    : m_db(Db), m_engine(Engine), m_nullField(NullField)
{
}

namespace {

// The names of the payroll table's columns that the sheet reads: the keys, the fields
// that decide a hidden column, then the columns' fields, each once, those the table
// has. A column field the table lacks is not selected, so that its read raises the
// dataset's field-not-found error as it would over every column.
QStringList sheetColumnNames(const FolderDb &Db)
{
    const QStringList stored = Db.columnNames(QStringLiteral("dolmVedom"));
    QStringList names;
    const auto add = [&](const QString &name) {
        if (!names.contains(name, Qt::CaseInsensitive) && stored.contains(name, Qt::CaseInsensitive))
            names << name;
    };
    for (const char *key : {"ID", "Vid", "EGN", "Ime", "Godina_Mesec", "Boln2006"})
        add(QString::fromLatin1(key));
    for (const TVedomColumn &column : VedomColumns())
        add(column.FieldName);
    return names;
}

// Deletes the record when its person has no payroll row in its month, as the load of
// a benefit record does with such an orphan.
void deleteOrphanObez(const FolderDb &Db, int ID, const QString &EGN)
{
    Db.exec(QStringLiteral("delete from dolmObez where ID=? and EGN=? and not exists "
                           "(select 1 from dolmVedom b where b.EGN=dolmObez.EGN "
                           "and b.Godina_Mesec=dolmObez.Godina_Mesec)"),
            {ID, EGN});
}

} // namespace

TVedomostData VedomostReader::Read(int Godina, int Mesec, int Otdel, bool SumRows, bool WithKinds)
{
    TVedomostData data;

    QStringList selected;
    for (const QString &name : sheetColumnNames(m_db))
        selected << FolderDb::quoted(name);
    QString sql = QStringLiteral("select ") + selected.join(QStringLiteral(", "))
                  + QStringLiteral(" from dolmVedom where Vid<>1 and Godina_Mesec=?");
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
    // The fields of the columns, found at the first row; a column that a row may hide
    // (see VedomField) is looked at row by row.
    struct Cell {
        const DataField *Field = nullptr;
        bool Hideable = false;
    };
    std::vector<Cell> cells;
    const DataField *id = nullptr, *vid = nullptr, *egn = nullptr, *ime = nullptr;
    for (query.first(); !query.eof(); query.next()) {
        if (cells.empty()) {
            id = &query.fieldByName(QStringLiteral("ID"));
            vid = &query.fieldByName(QStringLiteral("Vid"));
            egn = &query.fieldByName(QStringLiteral("EGN"));
            ime = &query.fieldByName(QStringLiteral("Ime"));
            for (const TVedomColumn &column : columns) {
                const bool hideable = VedomFieldHideable(column.FieldName);
                // Reads the fields that decide, as the first row's values would.
                if (hideable)
                    VedomField(query, column.FieldName, m_nullField);
                cells.push_back({&query.fieldByName(column.FieldName), hideable});
            }
        }
        TVedomRow row;
        row.ID = id->asInteger();
        row.Vid = vid->asInteger();
        row.EGN = egn->asString();
        row.Ime = ime->asString();
        row.Values.reserve(columns.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell &cell = cells[i];
            row.Values << (cell.Hideable ? VedomField(query, columns.at(int(i)).FieldName, m_nullField).value()
                                         : cell.Field->value());
        }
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

// The month's records of the group as the benefit enumerator loads them (in the order
// of their kind, then their ID; a record whose person has no payroll row in the month
// is deleted unless bound to another row and left out, and so is one whose kind
// cannot be made), read in one query with each kind made once.
void VedomostReader::readKinds(int Godina, int Mesec, unsigned char Group, QList<TVedomKind> &Kinds,
                               QList<TVedomRecord> &Records)
{
    QList<int> kindIds;
    GetVidIDs(m_db, Group, kindIds);
    if (kindIds.isEmpty())
        return;
    QVariantList binds{MonthKey(Godina, Mesec)};
    for (const int kind : kindIds)
        binds << kind;
    QSqlQuery query = m_db.exec(
        QStringLiteral("select a.ID, a.EGN, a.Vid, a.VedomID, a.BrDni, a.BrDniRL, a.Suma, a.SumaRL, "
                       "exists (select 1 from dolmVedom b where b.Godina_Mesec=a.Godina_Mesec and b.EGN=a.EGN) "
                       "from dolmObez a where a.Godina_Mesec=? and a.Vid in (%1) order by a.Vid, a.ID")
            .arg(BindMarks(kindIds.size())),
        binds);
    // Each kind made once for all its records; none where it cannot be made (the
    // enumerator then skips its records).
    std::map<int, std::unique_ptr<TObezVid>> made;
    TArrayOfFoundObezs found;
    while (query.next()) {
        const int id = query.value(0).toInt();
        const QString egn = query.value(1).toString();
        if (!query.value(8).toBool()) {
            deleteOrphanObez(m_db, id, egn);
            continue;
        }
        const int vidId = query.value(2).toInt();
        auto kind = made.find(vidId);
        if (kind == made.end()) {
            std::unique_ptr<TObezVid> vid;
            try {
                vid = TObezVid::GetVidObj(m_db, vidId);
            } catch (const EObezVidNotFound &) {
            } catch (const EAssertionFailed &) {
            }
            kind = made.emplace(vidId, std::move(vid)).first;
        }
        if (!kind->second)
            continue;
        TVedomRecord record;
        record.EGN = egn;
        record.VedomID = query.value(3).toInt();
        record.VidID = kind->second->ID();
        record.BrDni = query.value(4).toInt();
        record.BrDniRL = query.value(5).toInt();
        record.Suma = query.value(6).toDouble();
        record.SumaRL = query.value(7).toDouble();
        if (found.isEmpty() || found.last().VidID != record.VidID) {
            TFoundObez run;
            run.VidID = record.VidID;
            run.Vid = kind->second.get();
            found << run;
        }
        TFoundObez &run = found.last();
        run.HasSuma = run.HasSuma || record.Suma != 0;
        run.HasSumaRL = run.HasSumaRL || record.SumaRL != 0;
        run.HasBrDni = run.HasBrDni || record.BrDni != 0;
        run.HasBrDniRL = run.HasBrDniRL || record.BrDniRL != 0;
        Records << record;
    }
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
}
