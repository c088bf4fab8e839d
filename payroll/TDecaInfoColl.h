#pragma once

#include <vector>

#include <QDate>
#include <QString>
#include <QtGlobal>

// One child of an employee, from a dolmDeca row. A date that is not given holds the
// empty date (EmptyDate()).
struct TDecaInfoCollItem
{
    QString Sluj_EGN;     // the parent's EGN
    QDate V_Otpuska_Ot;   // start of the maternity leave
    QDate BirthDate;
    bool Malko_Dete = false; // small-child leave taken
    qint32 DeteNomer = 0; // the child's order
    qint32 ID = 0;        // the dolmDeca row
    QDate NeplDoData;     // end of the unpaid child leave
    QDate NeplOtData;     // start of the unpaid child leave
    QDate V_Otpuska_Do;   // end of the maternity leave
    QDate Mai4_End;       // end of the small-child leave

    bool operator==(const TDecaInfoCollItem &) const = default;
};

// The children of one employee (TDolmOperator::LoadChildren), in the order read.
// The list owns its items.
class TDecaInfoColl
{
public:
    TDecaInfoColl() = default;

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // Item Index, counted from 0; raises EAssertionFailed outside 0 to Count() - 1.
    const TDecaInfoCollItem &GetItem(int Index) const;
    TDecaInfoCollItem &GetItem(int Index);
    // Adds an item at the end and returns it.
    TDecaInfoCollItem &Add(const TDecaInfoCollItem &Item = {});

    std::vector<TDecaInfoCollItem>::const_iterator begin() const { return m_items.begin(); }
    std::vector<TDecaInfoCollItem>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<TDecaInfoCollItem> m_items;
};
