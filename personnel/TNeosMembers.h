#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "DataSet.h"

class IMainFormView;

// The uninsured family members of the person of a payroll row in a month, without
// widgets: the dolmDeca rows with Rez4 = 1 of the row's EGN and the month, and the
// row's count BroiNeosig kept equal to their number.
//
// Every change runs the view's IsEditLocked() first and does nothing in a locked
// month; there the members are only shown (Open stores nothing). A change of the
// members and the post of the payroll row that follows it are one transaction: when
// the row's post is refused, the change is rolled back, the row's edit cancelled and
// the refusal shown through the application-wide handler.
class TNeosMembers
{
public:
    // The most members a person may have.
    static constexpr int MaxMembers = 6;

    // Vedom: the payroll rows, positioned on the person's row; View: the main window
    // with the month's lock. Both outlive the object.
    TNeosMembers(DataSet &Vedom, IMainFormView &View, int Year, int Month);

    // True when the text is an EGN that encodes a birth date.
    static bool IsValidEgn(const QString &EGN);

    // Reads the members. In an open month: when there are fewer than BroiNeosig,
    // placeholder members without an EGN are added; when their number then differs
    // from BroiNeosig, BroiNeosig takes it and the row is posted.
    void Open();

    DataSet &Members() { return m_members; }
    bool ViewOnly() const { return m_viewOnly; }
    int Count() const;
    int BroiNeosig() const;
    bool CanAdd() const { return !m_viewOnly && Count() < MaxMembers; }
    bool CanChange() const { return !m_viewOnly && Count() > 0; }

    // A new member of the EGN; BroiNeosig becomes the number of members.
    bool Add(const QString &EGN);
    // The current member's EGN replaced.
    bool ChangeEgn(const QString &EGN);
    // The current member deleted; BroiNeosig becomes the number left.
    bool Delete();

private:
    void appendMember(const QString &EGN);
    void postCount();
    // Runs the change with the count's post in one transaction; false when refused.
    bool change(const std::function<void()> &Body, bool PostCount);

    DataSet &m_vedom;
    IMainFormView &m_view;
    QDate m_month;
    QString m_egn;
    DataSet m_members;
    bool m_viewOnly = false;
};
