#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "DataSet.h"
#include "SobstRowRules.h"

class TDolmOperator;
struct TDeteValues;

// The outcome of storing an owner row (or a child with the owner row after it).
struct TSobstPostResult {
    enum class Kind {
        Stored,  // stored, or nothing was pending
        Locked,  // the month is locked: the warning was shown and nothing stored
        Refused, // a check refused: Field and Message say which and why
        Failed,  // another error: Message
    };
    Kind Outcome = Kind::Stored;
    QString Field;
    QString Message;

    bool stored() const { return Outcome == Kind::Stored; }
};

// The owner rows of one month as the owners' editor works on them, without widgets:
// the month's owners (a live query of dolmVedom rows with vid 1 in number order) and
// the current owner's children (dolmDeca rows of the owner's EGN that are no family
// members).
//
// The owners' dataset gets, from this object, the defaults of a new row (the month,
// the next owner number, Vid 1, IsSobst 1, Pod_Vid 0, Ime "Собственик", the boxes Nov,
// Chlen114 and LN4_IsLN4 unticked) and the chain run before every post of a row, in this order: a locked month refuses (the warning
// "Месецът е заключен!", then EMonthLockedAbort); the address check and the data check
// (the refused check's field is kept, then EDolmException with its warning); the
// derived columns; the owner computation (CalcSobstvenikRow). The engine's own posts of
// the row (CalcSobstMai4 with Post) go through the same chain.
class TSobstRows
{
public:
    explicit TSobstRows(TDolmOperator &Op);
    ~TSobstRows();
    TSobstRows(const TSobstRows &) = delete;
    TSobstRows &operator=(const TSobstRows &) = delete;

    // Opens the owners of the month on the engine's database and reads the month's
    // working days (BrDni) and the year's income range; the children stay closed.
    void Open(int Year, int Month, bool Locked);
    void Close();

    DataSet &Rows() { return m_rows; }
    DataSet &Children() { return m_children; }
    int Year() const { return m_year; }
    int Month() const { return m_month; }
    bool Locked() const { return m_locked; }
    int BrDni() const { return m_brDni; }
    const TSobstIncomeRange &IncomeRange() const { return m_range; }
    bool HasOwners() const;
    bool Editing() const;

    // The caption for the dataset's state.
    QString Caption() const;

    // One entry of the owners' list: the row's ID and its text.
    struct Entry {
        int ID = 0;
        QString Text;
    };
    // The stored owners in number order; the cursor stays where it was (a pending new
    // row has no entry).
    std::vector<Entry> ListEntries();
    // Makes the owner of the ID the current row; false when no owner has it.
    bool MoveTo(int ID);
    // The ID of the current row; 0 for a new one or none.
    int CurrentID() const;

    // Stores the pending edit of the current row through the chain. A locked month
    // cancels the change; a refused check keeps the row in edit.
    TSobstPostResult Post();
    // Shows "Месецът е заключен!" and gives false when the month is locked.
    bool CheckUnlocked() const;
    // Deletes the current owner (a new row is dropped). False, after the warning, in a
    // locked month.
    bool DeleteCurrent();

    // ---- The sick-leave page: each runs on the current row and leaves it in edit ----
    void UpdateSickPay();      // UpdateSobstBoln, Recalc false
    void UpdateMaternityPay(); // UpdateSobstMai4Boln, Recalc false
    void UpdateSmallChild();   // CalcSobstMalkoDete
    void Recalculate();        // CalcSobstMai4, Post false

    // ---- The owner's children ----
    // Reopens the children of the current row's EGN.
    void OpenChildren();
    // Adds a child, changes the current child or deletes it, then recomputes the
    // owner row and stores it (CalcSobstMai4 with Post), all in one transaction: when
    // the owner row is refused, the child change is undone, the owner row goes back to
    // what is stored and the children are read again. A locked month refuses first
    // (the warning shown). The owner row's pending change must have been stored first.
    TSobstPostResult AddChild(const TDeteValues &Values);
    TSobstPostResult EditChild(const TDeteValues &Values);
    TSobstPostResult DeleteChild();

private:
    void newRecord(DataSet &Row);
    void beforePost(DataSet &Row);
    TSobstPostResult changeChild(const std::function<void()> &Change);
    TSobstPostResult failure(std::exception_ptr Error);

    TDolmOperator &m_op;
    DataSet m_rows;
    DataSet m_children;
    int m_year = 0;
    int m_month = 0;
    bool m_locked = false;
    int m_brDni = 0;
    TSobstIncomeRange m_range;
    QString m_failedField;
};
