/*
 * Keeps a person's member rows and the count in the payroll row in step. Open selects the members
 * and evens out a difference in an unlocked month; it must run before the changes, since it sets
 * the EGN, the database and the view-only state they use. Add, ChangeEgn and Delete hand their
 * work to change(), which runs it in a transaction and restores both data sets on failure.
 */
#include "TNeosMembers.h"

#include <exception>

#include "DataField.h"
#include "EQdException.h"
#include "ErrorLog.h"
#include "IMainFormView.h"
#include "MonthKey.h"
#include "QdDates.h"
#include "Transaction.h"

namespace {

bool editing(const DataSet &Rows)
{
    return Rows.state() == TDataSetState::Edit || Rows.state() == TDataSetState::Insert;
}

} // namespace

TNeosMembers::TNeosMembers(DataSet &Vedom, IMainFormView &View, int Year, int Month)
    : m_vedom(Vedom), m_view(View), m_month(Year, Month, 1)
{
}

bool TNeosMembers::IsValidEgn(const QString &EGN)
{
    // A bad EGN may show as an invalid date or as an EQdException; both give false, while other
    // exceptions pass through.
    try {
        return EgnBirthDate(EGN).isValid();
    } catch (const EQdException &) {
        return false;
    }
}

int TNeosMembers::Count() const
{
    return m_members.active() ? m_members.recordCount() : 0;
}

int TNeosMembers::BroiNeosig() const
{
    return m_vedom.fieldByName(QStringLiteral("BroiNeosig")).asInteger();
}

void TNeosMembers::Open()
{
    m_egn = m_vedom.fieldByName(QStringLiteral("EGN")).asString();
    m_members.close();
    // Members share the payroll row's database, so one transaction covers the posts of both.
    m_members.setDatabase(m_vedom.database());
    m_members.setLiveQuery(QStringLiteral("dolmDeca"),
                           QStringLiteral("Rez4 = 1 and Sluj_EGN = ? and Godina_mesec = ?"),
                           {m_egn, MonthKey(m_month)}, QStringLiteral("ID"));
    m_members.open();
    m_viewOnly = m_view.IsEditLocked();
    if (m_viewOnly)
        return;
    const int wanted = BroiNeosig();
    if (Count() == wanted)
        return;
    // With BroiNeosig 3 and one member, two placeholders are added and the payroll row is not
    // posted. With four members none is added and BroiNeosig becomes 4.
    change(
        [&] {
            while (Count() < wanted)
                appendMember(QString());
            if (Count() != wanted)
                postCount();
        },
        false);
}

void TNeosMembers::appendMember(const QString &EGN)
{
    m_members.append();
    m_members.fieldByName(QStringLiteral("Sluj_EGN")).setAsString(m_egn);
    m_members.fieldByName(QStringLiteral("BirthDate")).setAsDate(EmptyDate());
    // Without an EGN the row is a placeholder and Rez3 is not set; ChangeEgn can fill it later.
    if (!EGN.isEmpty())
        m_members.fieldByName(QStringLiteral("Rez3")).setAsString(EGN);
    m_members.fieldByName(QStringLiteral("Rez4")).setAsInteger(1);
    m_members.fieldByName(QStringLiteral("Godina_mesec")).setValue(MonthKey(m_month));
    m_members.post();
}

void TNeosMembers::postCount()
{
    // An edit already open on the payroll row is reused, so its other pending changes are posted
    // along with the count.
    if (!editing(m_vedom))
        m_vedom.edit();
    m_vedom.fieldByName(QStringLiteral("BroiNeosig")).setAsInteger(Count());
    m_vedom.post();
}

bool TNeosMembers::change(const std::function<void()> &Body, bool PostCount)
{
    const int current = m_members.recNo();
    try {
        RunInTransaction(m_vedom.database(), [&] {
            Body();
            if (PostCount)
                postCount();
        });
        return true;
    } catch (...) {
        // The exception is kept first, because both data sets must be out of edit and reread
        // before the handler reports it.
        const std::exception_ptr error = std::current_exception();
        if (editing(m_vedom))
            m_vedom.cancel();
        if (editing(m_members))
            m_members.cancel();
        m_members.refresh();
        // The old position is restored only if it still exists after the refresh.
        if (current > 0 && current <= m_members.recordCount())
            m_members.moveTo(current);
        HandleApplicationException(error);
    }
    return false;
}

bool TNeosMembers::Add(const QString &EGN)
{
    // The lock is asked again on each change, as m_viewOnly only holds its state at Open.
    if (m_view.IsEditLocked() || m_viewOnly || Count() >= MaxMembers)
        return false;
    return change([&] { appendMember(EGN); }, true);
}

bool TNeosMembers::ChangeEgn(const QString &EGN)
{
    if (m_view.IsEditLocked() || m_viewOnly || Count() == 0)
        return false;
    // Replacing an EGN leaves the number of members as it was, so the payroll row is not posted.
    return change(
        [&] {
            m_members.edit();
            m_members.fieldByName(QStringLiteral("Rez3")).setAsString(EGN);
            m_members.post();
        },
        false);
}

bool TNeosMembers::Delete()
{
    if (m_view.IsEditLocked() || m_viewOnly || Count() == 0)
        return false;
    // The count is posted after the deletion, so it is the number left.
    return change([&] { m_members.deleteRecord(); }, true);
}
