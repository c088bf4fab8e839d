// Storing a benefit record: the row of dolmObez, the payroll row's own columns of
// its kind, and the deletions.

#include "TObez.h"

#include "DataSet.h"
#include "EObezMissing.h"
#include "EQdException.h"
#include "InternalObezTable.h"
#include "MonthKey.h"
#include "ObezSql.h"
#include "QdValues.h"
#include "TObezVid.h"
#include "TObezVidCache.h"
#include "Transaction.h"

namespace {

// The column numbers start at 1 while the slots start at 0: index 0 gives arg1 and index 9 gives
// arg10.
QString argColumn(int index)
{
    return QStringLiteral("arg%1").arg(index + 1);
}

// Puts a browsing payroll row into edit; a row in edit or insert stays there.
void startEdit(DataSet &row)
{
    if (row.state() == TDataSetState::Browse)
        row.edit();
}

// Writes the value into the payroll row's column; a value the column refuses is
// written as null. A column the row does not have is skipped.
void writeColumn(DataSet &row, const QString &column, const QVariant &value)
{
    DataField *field = row.findField(column);
    if (!field)
        return;
    try {
        field->setValue(value);
    } catch (const EQdException &) {
        field->clear();
    }
}

} // namespace

// An m_id of 0 inserts a record, any other value updates the row with that ID. Month, person, kind
// and payroll are written only on insertion; an update leaves them as stored.
void TObez::Save()
{
    const TObezVid &vid = kind();
    QString condition = QStringLiteral("Godina_Mesec=? and EGN=? and ") + VedomIdCondition(QStringLiteral("VedomID"));
    QVariantList params{MonthKey(m_godinaMesec), m_egn, m_vedomId};
    // The ID narrows the condition but does not replace it. A row with this ID under another month
    // or person is not found either, and ends in EObezMissing before anything is written. The
    // parameters must follow the order of the question marks.
    if (m_id != 0) {
        condition += QStringLiteral(" and ID=?");
        params << m_id;
    }
    DataSet row(m_db);
    row.setLiveQuery(QStringLiteral("dolmObez"), condition, params,
                     PrimaryIndexOrder(QStringLiteral("dolmObez")));
    row.open();
    if (m_id != 0) {
        if (row.isEmpty())
            throw EObezMissing(m_id);
        row.edit();
    } else {
        // Rows that the query found for the same person and month are left alone; the new one is
        // added beside them.
        row.append();
        row.fieldByName(QStringLiteral("Godina_Mesec")).setValue(m_godinaMesec);
        row.fieldByName(QStringLiteral("EGN")).setValue(m_egn);
        row.fieldByName(QStringLiteral("Vid")).setValue(vid.ID());
        row.fieldByName(QStringLiteral("VedomID")).setValue(m_vedomId != 0 ? QVariant(m_vedomId) : QVariant());
    }
    row.fieldByName(QStringLiteral("NotAutoGen")).setValue(m_notAutoGen);
    row.fieldByName(QStringLiteral("UseLastMonth")).setValue(m_useLastMonth);
    row.fieldByName(QStringLiteral("BrDni")).setValue(m_brDni);
    row.fieldByName(QStringLiteral("BrDniRL")).setValue(m_brDniRL);
    row.fieldByName(QStringLiteral("Suma")).setValue(double(m_suma));
    row.fieldByName(QStringLiteral("SumaRL")).setValue(double(m_sumaRL));
    row.fieldByName(QStringLiteral("Udrujka")).setValue(vid.GetInternalVid() == ObezInternal::Udrujka);
    // The arguments are stored as text. Unlike writeColumn, nothing is caught here: an error from
    // a column leaves Save before post.
    for (int i = 0; i < 10; ++i)
        row.fieldByName(argColumn(i)).setValue(QdVarToStr(m_args[i], 4));
    row.post();
    // Told only after post, so an insertion that raised is not recorded. An update needs no call,
    // since its person already had this record in the month.
    if (m_id == 0 && m_vidCache)
        m_vidCache->RecordAdded(MonthKey(m_godinaMesec), m_egn);

    if (m_vedomDataset)
        mirrorIntoVedom();
}

// Leaves the payroll row in edit without posting it, unlike clearVedomFieldsOf, so the post
// remains to be done by whoever holds the dataset.
void TObez::mirrorIntoVedom()
{
    const TObezVid &vid = kind();
    DataSet &row = *m_vedomDataset;
    startEdit(row);
    const TObezVidArgs &defs = vid.GetArgDefs();
    for (int i = 0; i < 10; ++i) {
        if (defs[i].isUsed() && !defs[i].AutoKey.isEmpty())
            writeColumn(row, defs[i].AutoKey, m_args[i]);
    }
    if (!vid.GetFieldBrDni().isEmpty())
        writeColumn(row, vid.GetFieldBrDni(), m_brDni);
    if (!vid.GetFieldBrDniRL().isEmpty())
        writeColumn(row, vid.GetFieldBrDniRL(), m_brDniRL);
    const QString suma = vid.GetFieldSuma();
    const QString sumaRL = vid.GetFieldSumaRL();
    // When both sums go to one column they are written as a single total, because a second write
    // would replace the first: 100.50 and 20.25 give 120.75, not 20.25. The names are compared
    // without regard to case.
    if (!suma.isEmpty() && suma.compare(sumaRL, Qt::CaseInsensitive) == 0) {
        writeColumn(row, suma, double(m_suma + m_sumaRL));
        return;
    }
    if (!suma.isEmpty())
        writeColumn(row, suma, double(m_suma));
    if (!sumaRL.isEmpty())
        writeColumn(row, sumaRL, double(m_sumaRL));
}

// Undoes what mirrorIntoVedom wrote for the kind: days and sums become 0, mirrored arguments
// become null. A column named twice is just zeroed twice.
void TObez::clearVedomFieldsOf(const TObezVid &Kind)
{
    if (!m_vedomDataset)
        return;
    DataSet &row = *m_vedomDataset;
    startEdit(row);
    for (const QString &column : {Kind.GetFieldBrDni(), Kind.GetFieldBrDniRL(), Kind.GetFieldSuma(),
                                  Kind.GetFieldSumaRL()}) {
        if (!column.isEmpty())
            writeColumn(row, column, 0);
    }
    for (const TObezVidArg &arg : Kind.GetArgDefs()) {
        if (arg.isUsed() && !arg.AutoKey.isEmpty())
            writeColumn(row, arg.AutoKey, QVariant());
    }
    // The cleared values are posted at once, and the row goes back into edit so that further
    // writes to it can follow.
    row.post();
    row.edit();
}

void TObez::ClearVedomFields()
{
    clearVedomFieldsOf(kind());
}

void TObez::Delete()
{
    DeleteByID(m_id);
}

// A missing row is no error: the lambda returns false, and neither the payroll row nor the held
// kind is touched.
void TObez::DeleteByID(int ID)
{
    const bool deleted = RunInTransaction(m_db, [&] {
        DataSet row(m_db);
        row.setLiveQuery(QStringLiteral("dolmObez"), QStringLiteral("ID=?"), {ID});
        row.open();
        if (row.isEmpty())
            return false;
        std::unique_ptr<TObezVid> made;
        const TObezVid *vid = m_vid.get();
        if (!vid) {
            // Without a held kind, the kind comes from the record itself, so it must be read
            // before deleteRecord removes the row.
            made = makeVid(row.fieldByName(QStringLiteral("Vid")).asInteger());
            vid = made.get();
        }
        row.deleteRecord();
        clearVedomFieldsOf(*vid);
        return true;
    });
    if (deleted)
        m_vid.reset();
}

void TObez::DeleteByVid(int VedomID, const QString &EGN, int VidID, const QDate &Month)
{
    RunInTransaction(m_db, [&] {
        DataSet rows(m_db);
        rows.setLiveQuery(QStringLiteral("dolmObez"),
                          QStringLiteral("Godina_Mesec=? and EGN=? and Vid=? and ")
                              + VedomIdCondition(QStringLiteral("VedomID")),
                          {MonthKey(Month), EGN, VidID, VedomID},
                          PrimaryIndexOrder(QStringLiteral("dolmObez")));
        rows.open();
        // Each deletion takes a row out of the live set, so every pass starts again at the first
        // remaining one: three matching records take three passes.
        while (!rows.isEmpty()) {
            rows.first();
            const std::unique_ptr<TObezVid> vid =
                makeVid(rows.fieldByName(QStringLiteral("Vid")).asInteger());
            rows.deleteRecord();
            clearVedomFieldsOf(*vid);
        }
    });
}

// The outer transaction spans all kinds of the group, and DeleteByVid calls RunInTransaction again
// inside it. A group without kinds returns before any transaction starts.
void TObez::DeleteByGroup(int VedomID, const QString &EGN, ObezGroup Group, const QDate &Month)
{
    QList<int> kinds;
    kinds = vidIDs(Group);
    if (kinds.isEmpty())
        return;
    RunInTransaction(m_db, [&] {
        for (const int vid : kinds)
            DeleteByVid(VedomID, EGN, vid, Month);
    });
}
