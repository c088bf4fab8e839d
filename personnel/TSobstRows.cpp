/*
 * Loads, checks, stores and deletes a month's owner rows and the children of the current owner.
 * The constructor attaches newRecord and beforePost to m_rows, so a post started here and one made
 * by the engine meet the same checks. Open supplies the month, lock and limits those handlers
 * read. When a check refuses, beforePost notes the field in m_failedField and throws, and failure
 * turns the exception into a result for the caller.
 */
#include "TSobstRows.h"

#include <exception>

#include "DeteRules.h"
#include "EDolmException.h"
#include "EMonthLockedAbort.h"
#include "EQdException.h"
#include "InsurableThresholds.h"
#include "MonthKey.h"
#include "NextNomer.h"
#include "PayrollRowFields.h"
#include "QdMessages.h"
#include "ScopedDisableControls.h"
#include "StatutoryFigures.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TMesecInfo.h"
#include "Transaction.h"

namespace {

const QString s_lockedText = QStringLiteral("Месецът е заключен!");

bool editing(const DataSet &Rows)
{
    return Rows.state() == TDataSetState::Edit || Rows.state() == TDataSetState::Insert;
}

} // namespace

TSobstRows::TSobstRows(TDolmOperator &Op) : m_op(Op)
{
    // Both handlers capture this, so the object must stay at one address while the dataset lives.
    m_rows.onNewRecord([this](DataSet &row) { newRecord(row); });
    m_rows.onBeforePost([this](DataSet &row) { beforePost(row); });
}

TSobstRows::~TSobstRows() = default;

void TSobstRows::Open(int Year, int Month, bool Locked)
{
    // The former month is closed before the year, month and lock change, because newRecord and
    // beforePost read them.
    Close();
    m_year = Year;
    m_month = Month;
    m_locked = Locked;
    TMesecInfo mesec;
    m_op.GetMesecInfo(Year, Month, mesec);
    m_brDni = mesec.BrDni;
    TFirmaInfo firma;
    m_op.GetFirmaInfo(firma);
    m_range.Exempt = ActivityRowOf(qint16(Year), 0, ThresholdFirmOf(firma), {}) == 1;
    m_range.Min = MinInsurableIncome(Year, Statutory::Insured::SelfInsured);
    m_range.Max = MaxInsurableIncome(Year);

    m_rows.setDatabase(m_op.Db());
    m_rows.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("vid = ? and Godina_mesec = ?"),
                        {1, MonthKey(Year, Month)}, QStringLiteral("nomer"));
    m_rows.open();
}

void TSobstRows::Close()
{
    m_children.close();
    m_rows.close();
}

bool TSobstRows::HasOwners() const
{
    // While the month's first owner is still being added, the state is Insert and recordCount is
    // at most 1, which counts as no owners. A new row beside a stored one gives true.
    return m_rows.active() && !m_rows.isEmpty()
           && !(m_rows.state() == TDataSetState::Insert && m_rows.recordCount() <= 1);
}

bool TSobstRows::Editing() const
{
    return editing(m_rows);
}

QString TSobstRows::Caption() const
{
    return SobstCaption(m_year, m_month, m_rows.state());
}

// ---- The rows ----

void TSobstRows::newRecord(DataSet &Row)
{
    Row.fieldByName(QStringLiteral("Godina_Mesec")).setAsDate(QDate(m_year, m_month, 1));
    // The number is asked for when the row is created, not when it is posted.
    Row.fieldByName(QStringLiteral("Nomer")).setAsInteger(NextNomer(m_op.Db(), m_year, m_month, true));
    Row.fieldByName(QStringLiteral("Vid")).setAsInteger(1);
    Row.fieldByName(QStringLiteral("Ime")).setAsString(QStringLiteral("Собственик"));
    Row.fieldByName(QStringLiteral("IsSobst")).setAsInteger(1);
    Row.fieldByName(QStringLiteral("Pod_Vid")).setAsInteger(0);
    // The boxes of a new owner start unticked rather than undecided.
    for (const char *name : {"Nov", "Chlen114", "LN4_IsLN4"})
        Row.fieldByName(QString::fromLatin1(name)).setAsBoolean(false);
}

void TSobstRows::beforePost(DataSet &Row)
{
    // Cleared on each post, so that an error from the computation below is not reported with the
    // field of an earlier refusal.
    m_failedField.clear();
    if (m_locked) {
        ShowWarning(s_lockedText);
        throw EMonthLockedAbort();
    }
    // Both checks run before the loop starts, since the list is built first. If both fail, the
    // address check is the one reported.
    for (const TSobstCheck &check : {CheckSobstAddress(Row, m_brDni), CheckSobstData(Row, m_brDni, m_range)}) {
        if (!check.passed()) {
            m_failedField = check.Field;
            throw EDolmException(check.Message);
        }
    }
    // Runs only after both checks have passed, so a refused row keeps the values as entered.
    ApplySobstDerivedColumns(Row);
    m_op.CalcSobstvenikRow(Row);
}

std::vector<TSobstRows::Entry> TSobstRows::ListEntries()
{
    std::vector<Entry> entries;
    if (!m_rows.active() || m_rows.isEmpty())
        return entries;
    const ScopedDisableControls quiet(m_rows);
    // The position is remembered because the walk at the end moves the cursor to the last row.
    const int at = m_rows.recNo();
    const bool inserting = m_rows.state() == TDataSetState::Insert;
    if (inserting || m_rows.state() == TDataSetState::Edit) {
        // Walking the rows would post the pending row: read them without moving.
        DataSet stored(m_op.Db());
        // The condition and order are those of Open, so the list keeps its order during an edit.
        // An owner being edited appears with the stored text, not the text being typed.
        stored.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("vid = ? and Godina_mesec = ?"),
                            {1, MonthKey(m_year, m_month)}, QStringLiteral("nomer"));
        stored.open();
        for (stored.first(); !stored.eof(); stored.next())
            entries.push_back({RowInteger(stored, QStringLiteral("ID")), SobstListText(stored)});
        return entries;
    }
    for (m_rows.first(); !m_rows.eof(); m_rows.next())
        entries.push_back({RowInteger(m_rows, QStringLiteral("ID")), SobstListText(m_rows)});
    // Done while the controls are still disabled, as quiet is released only on return.
    m_rows.moveTo(at);
    return entries;
}

bool TSobstRows::MoveTo(int ID)
{
    return m_rows.active() && m_rows.locate({QStringLiteral("ID")}, {ID});
}

int TSobstRows::CurrentID() const
{
    if (!m_rows.active() || m_rows.isEmpty() || m_rows.state() == TDataSetState::Insert)
        return 0;
    return RowInteger(m_rows, QStringLiteral("ID"));
}

TSobstPostResult TSobstRows::Post()
{
    // With nothing pending the default result is returned, which counts as stored.
    if (!m_rows.active() || !editing(m_rows))
        return {};
    try {
        m_rows.post();
        return {};
    } catch (...) {
        return failure(std::current_exception());
    }
}

TSobstPostResult TSobstRows::failure(std::exception_ptr Error)
{
    TSobstPostResult result;
    // Rethrows the error to sort it by type; a type not caught here goes on to the caller. Only
    // the locked case cancels the edit, so after the others the user can correct the row and post
    // again.
    try {
        std::rethrow_exception(Error);
    } catch (const EMonthLockedAbort &) {
        result.Outcome = TSobstPostResult::Kind::Locked;
        if (editing(m_rows))
            m_rows.cancel();
    } catch (const EDolmException &e) {
        // A field noted by beforePost means a check refused. An EDolmException from
        // CalcSobstvenikRow comes after the field was cleared and is therefore Failed.
        result.Outcome = m_failedField.isEmpty() ? TSobstPostResult::Kind::Failed : TSobstPostResult::Kind::Refused;
        result.Field = m_failedField;
        result.Message = e.message();
    } catch (const EQdException &e) {
        result.Outcome = TSobstPostResult::Kind::Failed;
        result.Message = e.message();
    }
    return result;
}

bool TSobstRows::CheckUnlocked() const
{
    if (!m_locked)
        return true;
    ShowWarning(s_lockedText);
    return false;
}

bool TSobstRows::DeleteCurrent()
{
    if (!m_rows.active() || m_rows.isEmpty())
        return false;
    // A new row was never stored, so dropping it is allowed even in a locked month.
    if (m_rows.state() == TDataSetState::Insert) {
        m_rows.cancel();
        return true;
    }
    if (!CheckUnlocked())
        return false;
    // The pending edit is dropped so that the deletion starts from the stored row.
    if (m_rows.state() == TDataSetState::Edit)
        m_rows.cancel();
    m_rows.deleteRecord();
    return true;
}

// ---- The sick-leave page ----

void TSobstRows::UpdateSickPay()
{
    m_op.UpdateSobstBoln(m_rows, false);
}

void TSobstRows::UpdateMaternityPay()
{
    m_op.UpdateSobstMai4Boln(m_rows, false);
}

void TSobstRows::UpdateSmallChild()
{
    m_op.CalcSobstMalkoDete(m_rows);
}

void TSobstRows::Recalculate()
{
    // With false the result stays pending until Post is called; changeChild passes true to have it
    // stored inside its transaction.
    m_op.CalcSobstMai4(m_rows, false);
}

// ---- The children ----

void TSobstRows::OpenChildren()
{
    m_children.close();
    m_children.setDatabase(m_op.Db());
    // The EGN is read once, so this has to be called again after moving to another owner.
    const QString egn = m_rows.active() && !m_rows.isEmpty() ? RowText(m_rows, QStringLiteral("EGN")) : QString();
    m_children.setLiveQuery(QStringLiteral("dolmDeca"), QStringLiteral("Sluj_EGN = ? and (Rez4 = 0 or Rez4 is null)"),
                            {egn}, QStringLiteral("ID"));
    m_children.open();
}

TSobstPostResult TSobstRows::changeChild(const std::function<void()> &Change)
{
    // Unlike m_rows, m_children has no handler that checks the lock, so the test is made here,
    // before a child is touched.
    if (!CheckUnlocked())
        return {TSobstPostResult::Kind::Locked, {}, {}};
    try {
        // The child is changed first, so that the owner's computation comes after it. An error in
        // either undoes both.
        RunInTransaction(m_op.Db(), [&] {
            Change();
            m_op.CalcSobstMai4(m_rows, true);
        });
        OpenChildren();
        return {};
    } catch (...) {
        // The error is kept before the cleanup and sorted after it. A refused owner row is
        // therefore not left in edit here, unlike after Post.
        const std::exception_ptr error = std::current_exception();
        // The transaction undid the child and the row: both show what is stored.
        if (editing(m_children))
            m_children.cancel();
        if (editing(m_rows))
            m_rows.cancel();
        OpenChildren();
        return failure(error);
    }
}

TSobstPostResult TSobstRows::AddChild(const TDeteValues &Values)
{
    return changeChild([&] {
        m_children.append();
        // The EGN of the current owner row ties the child to its owner, so m_rows must be on that
        // owner.
        WriteDete(m_children, Values, RowText(m_rows, QStringLiteral("EGN")));
        m_children.post();
    });
}

TSobstPostResult TSobstRows::EditChild(const TDeteValues &Values)
{
    return changeChild([&] {
        m_children.edit();
        WriteDete(m_children, Values, RowText(m_rows, QStringLiteral("EGN")));
        m_children.post();
    });
}

TSobstPostResult TSobstRows::DeleteChild()
{
    // Acts on the child under the cursor, so OpenChildren must have run and the wanted child be
    // current.
    return changeChild([&] { m_children.deleteRecord(); });
}
