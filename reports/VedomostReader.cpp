#include "VedomostReader.h"

#include <map>
#include <memory>
#include <vector>

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include "DataField.h"
#include "EDatabaseError.h"
#include "EObezVidNotFound.h"
#include "EQdException.h"
#include "FieldValueFromSql.h"
#include "MonthKey.h"
#include "ObezGroup.h"
#include "ObezSql.h"
#include "QdDates.h"
#include "TableDecl.h"
#include "TableLayout.h"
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

// A column of the payroll table that the sheet reads: its name as the table has it and
// the kind the table declares it with.
struct SheetColumn
{
    QString Name;
    TFieldKind Kind = TFieldKind::Alpha;
};

// The payroll table's columns that the sheet reads: the keys, the fields that decide a
// hidden column, then the columns' fields, each once, those the table has. A column
// field the table lacks is not selected, so that its read raises the dataset's
// field-not-found error as it would over every column.
std::vector<SheetColumn> sheetColumns(const FolderDb &Db)
{
    const TableLayout stored = TableLayout::columnsOf(Db, QStringLiteral("dolmVedom"));
    int keyColumns = 0;
    for (const TColumnLayout &c : stored.columns)
        if (c.pkOrder > 0)
            ++keyColumns;
    std::vector<SheetColumn> columns;
    const auto add = [&](const QString &name) {
        for (const SheetColumn &known : columns)
            if (known.Name.compare(name, Qt::CaseInsensitive) == 0)
                return;
        const int at = stored.indexOf(name);
        if (at < 0)
            return;
        const TColumnLayout &c = stored.columns.at(std::size_t(at));
        // Only a key of one column can be the rowid alias.
        columns.push_back(
            {c.name, FieldDeclFromSqlType(c.name, c.type, c.notNull, c.pkOrder > 0 && keyColumns == 1).kind});
    };
    for (const char *key : {"ID", "Vid", "EGN", "Ime", "Godina_Mesec", "Boln2006"})
        add(QString::fromLatin1(key));
    for (const TVedomColumn &column : VedomColumns())
        add(column.FieldName);
    return columns;
}

// The place of the column of the name among the selected ones; raises the dataset's
// field-not-found error when none has it.
int sheetColumnIndex(const std::vector<SheetColumn> &Columns, const QString &Name)
{
    for (std::size_t i = 0; i < Columns.size(); ++i)
        if (Columns[i].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return int(i);
    throw EDatabaseError(QStringLiteral("Полето '%1' не е намерено.").arg(Name));
}

// Whether the hideable column reads as empty on the row: by the row's month and its
// Boln2006 flag, read as the fields give them.
bool sheetValueHidden(const QString &Name, const QVariant &Month, const QVariant &Boln2006)
{
    const QDate month = Month.metaType().id() == QMetaType::QDate ? Month.toDate() : EmptyDate();
    const bool flagged = Boln2006.metaType().id() == QMetaType::Bool ? Boln2006.toBool()
                                                                      : !Boln2006.isNull() && Boln2006.toDouble() != 0;
    return VedomFieldHidden(Name, month, flagged);
}

} // namespace

TVedomostData VedomostReader::Read(int Godina, int Mesec, int Otdel, bool SumRows, bool WithKinds)
{
    TVedomostData data;

    const std::vector<SheetColumn> stored = sheetColumns(m_db);
    QStringList selected;
    for (const SheetColumn &column : stored)
        selected << FolderDb::quoted(column.Name);
    QString sql = QStringLiteral("select ") + selected.join(QStringLiteral(", "))
                  + QStringLiteral(" from dolmVedom where Vid<>1 and Godina_Mesec=?");
    QVariantList binds{MonthKey(Godina, Mesec)};
    if (Otdel > 0) {
        sql += QStringLiteral(" and Otdel=?");
        binds << Otdel;
    }
    sql += SumRows ? QStringLiteral(" order by Vid, Nomer") : QStringLiteral(" order by Nomer");

    // The rows are read once, front to back: each value is taken as the field of its
    // kind would hold it.
    QSqlQuery query(m_db.database());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw EDatabaseError(query.lastError(), sql);
    for (const QVariant &bind : binds)
        query.addBindValue(bind);
    if (!query.exec())
        throw EDatabaseError(query.lastError(), sql);

    const QList<TVedomColumn> &columns = VedomColumns();
    // The places of the columns' values among the selected ones, found at the first
    // row; a column that a row may hide (see VedomField) is looked at row by row.
    struct Cell {
        int Index = 0;
        bool Hideable = false;
    };
    std::vector<Cell> cells;
    bool anyHideable = false;
    int id = 0, vid = 0, egn = 0, ime = 0, month = 0, boln2006 = 0;
    const auto valueOf = [&](int index) {
        return FieldValueFromSql(stored[std::size_t(index)].Kind, query.value(index));
    };
    while (query.next()) {
        if (cells.empty()) {
            id = sheetColumnIndex(stored, QStringLiteral("ID"));
            vid = sheetColumnIndex(stored, QStringLiteral("Vid"));
            egn = sheetColumnIndex(stored, QStringLiteral("EGN"));
            ime = sheetColumnIndex(stored, QStringLiteral("Ime"));
            for (const TVedomColumn &column : columns) {
                const bool hideable = VedomFieldHideable(column.FieldName);
                // Finds the fields that decide, as the first row's reading would.
                if (hideable) {
                    sheetColumnIndex(stored, column.FieldName);
                    month = sheetColumnIndex(stored, QStringLiteral("Godina_Mesec"));
                    boln2006 = sheetColumnIndex(stored, QStringLiteral("Boln2006"));
                    anyHideable = true;
                }
                cells.push_back({sheetColumnIndex(stored, column.FieldName), hideable});
            }
        }
        TVedomRow row;
        row.ID = valueOf(id).toInt();
        row.Vid = valueOf(vid).toInt();
        row.EGN = valueOf(egn).toString();
        row.Ime = valueOf(ime).toString();
        QVariant rowMonth, rowBoln2006;
        if (anyHideable) {
            rowMonth = valueOf(month);
            rowBoln2006 = valueOf(boln2006);
        }
        row.Values.reserve(columns.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell &cell = cells[i];
            if (cell.Hideable && sheetValueHidden(columns.at(int(i)).FieldName, rowMonth, rowBoln2006))
                row.Values << m_nullField.value();
            else
                row.Values << valueOf(cell.Index);
        }
        if (!data.CategoryNames.contains(row.Vid)) {
            TCatInfo info;
            m_engine.GetCatInfo(row.Vid, info);
            data.CategoryNames.insert(row.Vid, info.ImeCat);
        }
        data.Rows << std::move(row);
    }
    query.finish();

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
            DeleteOrphanObez(m_db, id, egn);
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
