/*
 * Carries out the commands of the children pane: it changes the children table and then
 * recalculates the sheet's current row, whose figures depend on it. NewDete and EditDete pass the
 * child's values through the dialog and store them under a cancel-on-error guard. DeleteDete and
 * BolnZaRajdane both use loadTiedBenefit to find the birth benefit belonging to the child. The
 * sheet and the children table must stay on the same person throughout an action, since IDs and
 * EGN are read from their current rows.
 */
#include "TDecaActions.h"

#include "DataField.h"
#include "DataSet.h"
#include "EQdException.h"
#include "IMainFormView.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "ScopedDisableControls.h"
#include "TAutoGenInfo.h"
#include "TDolmOperator.h"
#include "TObez.h"
#include "TObezEnumerator.h"
#include "Transaction.h"

namespace {

// The benefits of pregnancy and birth.
constexpr ObezGroup s_birthGroup = 2;
// Argument 1: the first day of the leave; argument 6: the child's ID.
constexpr int s_argLeaveStart = 0;
constexpr int s_argChild = 5;

bool editing(const DataSet &Rows)
{
    return Rows.state() == TDataSetState::Edit || Rows.state() == TDataSetState::Insert;
}

QDate dateOf(const DataSet &Rows, const char *Name)
{
    const DataField &field = Rows.fieldByName(QString::fromLatin1(Name));
    // A null field becomes the empty date, so callers need only the IsEmptyDate test.
    return field.isNull() ? EmptyDate() : field.asDate();
}

} // namespace

TDecaActions::TDecaActions(DataSet &Deca, IMainFormView &View, TDolmOperator &Engine, DeteDialog Dialog)
    : m_deca(Deca), m_view(View), m_engine(Engine), m_dialog(std::move(Dialog))
{
}

const QString &TDecaActions::DeleteQuestion()
{
    static const QString text = QStringLiteral(
        "Внимание!!!  \n\r\n\rИзтриването на информация за дадено дете \n\rще направи данните за майченство, "
        "надбавки за отглеждане на малко дете и\n\rдетски за всички минали месеци, които са въведени, "
        "невалидни. За да оправите\n\rвъзможните проблеми, Вие трябва да преизчислите ведомостта, чрез "
        "функцията:\n\r  \"Месец > Преизчисляване за всички хора\", когато сте влезли във въвеждането\n\r\n\r  "
        "Желаете ли въпреки това да изтриете записа?");
    return text;
}

bool TDecaActions::hasChild() const
{
    return m_deca.active() && !m_deca.isEmpty();
}

// Asked of the view on each use and not stored, so the actions work on the sheet the window has at
// that moment.
DataSet &TDecaActions::sheet() const
{
    return m_view.VedomDataset();
}

void TDecaActions::recalcRow()
{
    m_engine.RecalcRow(sheet(), m_view.Year(), m_view.Month(), false);
}

bool TDecaActions::NewDete()
{
    if (m_view.IsEditLocked())
        return false;
    try {
        DataSet &rows = sheet();
        if (!rows.active() || rows.isEmpty())
            return false;
        if (editing(rows))
            rows.post();
        TDeteValues values;
        // A missing dialog counts as a cancelled one. Nothing has been appended yet, so there is
        // nothing to undo.
        if (!m_dialog || !m_dialog(values))
            return false;
        {
            // The inner block ends before recalcRow, so the table's controls are enabled again by
            // then, also when storing fails.
            ScopedDisableControls quiet(m_deca);
            m_deca.append();
            try {
                WriteDete(m_deca, values, rows.fieldByName(QStringLiteral("EGN")).asString());
                m_deca.post();
            } catch (...) {
                // Drops the half-filled new row, so the table is not left in insert state; the
                // rethrown error reaches the outer handler, which shows it.
                m_deca.cancel();
                throw;
            }
        }
        recalcRow();
        return true;
    } catch (const EQdException &error) {
        ShowWarning(error.message());
    }
    return false;
}

bool TDecaActions::EditDete()
{
    if (m_view.IsEditLocked() || !hasChild())
        return false;
    // The dialog works on a copy, so cancelling it leaves the table untouched and out of edit
    // state.
    TDeteValues values = ReadDete(m_deca);
    values.EditMode = true;
    if (!m_dialog || !m_dialog(values))
        return false;
    {
        ScopedDisableControls quiet(m_deca);
        m_deca.edit();
        try {
            WriteDete(m_deca, values, QString());
            m_deca.post();
        } catch (...) {
            m_deca.cancel();
            throw;
        }
    }
    recalcRow();
    return true;
}

void TDecaActions::loadTiedBenefit(TObezEnumerator &Benefits, const QDate &LeaveStart)
{
    DataSet &rows = sheet();
    TAutoGenInfo filter;
    // The child's ID ties a benefit to the child. The leave start is added only when valid; both
    // callers here pass an invalid date and so select by child alone.
    filter.Args[s_argChild] = m_deca.fieldByName(QStringLiteral("ID")).asInteger();
    if (LeaveStart.isValid())
        filter.Args[s_argLeaveStart] = LeaveStart;
    Benefits.SetVedomDataset(&rows);
    Benefits.LoadFiltered(rows.fieldByName(QStringLiteral("ID")).asInteger(),
                          rows.fieldByName(QStringLiteral("EGN")).asString(), filter, s_birthGroup,
                          m_view.MonthDate());
}

bool TDecaActions::DeleteDete()
{
    if (m_view.IsEditLocked() || !hasChild())
        return false;
    if (MessageDlg(DeleteQuestion(), TMsgDlgType::mtWarning, {mbYes, mbNo}) != mrYes)
        return false;
    DataSet &rows = sheet();
    const FolderDb db = m_deca.database();
    try {
        RunInTransaction(db, [&] {
            TObezEnumerator benefits(db, m_engine);
            // The benefit is looked up before deleteRecord, while the children table is still on
            // this child; afterwards the current ID would be gone or another child's.
            loadTiedBenefit(benefits, QDate());
            // A child without a benefit this month is simply deleted.
            if (benefits.Count() > 0)
                benefits.Records(0).Delete();
            m_deca.deleteRecord();
        });
    } catch (...) {
        // The in-memory rows follow the database again.
        if (editing(rows))
            rows.cancel();
        // A pending edit is cancelled before the refresh, so that values which were never stored
        // do not survive the rollback.
        rows.refresh();
        if (editing(m_deca))
            m_deca.cancel();
        m_deca.refresh();
        throw;
    }
    // Runs outside the transaction, so an error in the recalculation does not bring the deleted
    // child back.
    recalcRow();
    return true;
}

bool TDecaActions::BolnZaRajdane()
{
    if (m_view.IsEditLocked() || !hasChild())
        return false;
    const QDate leaveStart = dateOf(m_deca, "V_Otpuska_Ot");
    if (IsEmptyDate(leaveStart)) {
        ShowWarning(QStringLiteral("Задайте дата на излизане в болнични за раждане първо"));
        return false;
    }
    // Compares year and month but not the day. With March 2008 shown, 31 March 2008 and December
    // 2007 pass, while April 2008 is refused.
    if (leaveStart.year() > m_view.Year()
        || (leaveStart.year() == m_view.Year() && leaveStart.month() > m_view.Month())) {
        ShowInfo(QStringLiteral("Датата на излизане в болнични е в бъдещ месец."));
        return false;
    }
    DataSet &rows = sheet();
    const FolderDb db = m_deca.database();
    TObezEnumerator benefits(db, m_engine);
    loadTiedBenefit(benefits, QDate());
    if (benefits.Count() > 0) {
        TObez &benefit = benefits.Records(0);
        // Only a result of 1 goes on to Save; after any other the stored benefit stays as it was.
        if (benefit.Edit() != 1)
            return false;
        benefit.Save();
        return true;
    }
    if (MessageDlg(QStringLiteral("Няма обезщетение за раждане през този месец. Желаете ли да създадете?"),
                   TMsgDlgType::mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return false;
    TAutoGenInfo preset;
    // The new benefit carries the child's ID, which is what loadTiedBenefit looks for the next
    // time.
    preset.Args[s_argLeaveStart] = leaveStart;
    preset.Args[s_argChild] = m_deca.fieldByName(QStringLiteral("ID")).asInteger();
    benefits.LoadOrCreate(rows.fieldByName(QStringLiteral("ID")).asInteger(),
                          rows.fieldByName(QStringLiteral("EGN")).asString(), preset, s_birthGroup, m_view.MonthDate());
    TObez &benefit = benefits.Records(0);
    if (benefit.Edit() != 1)
        return false;
    // Fields can be set only in edit or insert state; a row already being edited keeps its pending
    // changes.
    if (!editing(rows))
        rows.edit();
    // Cleared only once the new benefit is confirmed, so cancelling the window leaves the row
    // unchanged. The path for an existing benefit does not touch these fields.
    rows.fieldByName(QStringLiteral("MalkoDete")).setValue(0);
    rows.fieldByName(QStringLiteral("BrDniDete")).setValue(0);
    benefit.Save();
    return true;
}
