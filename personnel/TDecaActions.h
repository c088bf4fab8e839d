#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "DeteRules.h"

class DataSet;
class IMainFormView;
class TDolmOperator;
class TObezEnumerator;

// The children of the sheet's current person and what the children pane does with
// them, without widgets. The shown month, its lock and the payroll sheet are the
// view's (the main window); the children dataset is the window's table of the current
// person's children, which follows the sheet's current row. The engine is the open
// data folder's; the view and the engine outlive the object.
//
// Each action first runs the view's IsEditLocked() and does nothing in a locked
// month. After a child is stored or deleted the sheet's current row is recomputed
// (TDolmOperator::RecalcRow with warnings shown) and left in edit for the window to
// post.
class TDecaActions
{
public:
    // Shows the child dialog on the values; true when confirmed (values changed).
    using DeteDialog = std::function<bool(TDeteValues &Values)>;

    TDecaActions(DataSet &Deca, IMainFormView &View, TDolmOperator &Engine, DeteDialog Dialog);

    static const QString &DeleteQuestion();

    // "Ново дете": a pending change of the sheet's row is posted, the dialog is
    // shown, a confirmed child is inserted for the row's EGN and stored, the row is
    // recomputed. Any error is shown as a warning with its text. True when stored.
    bool NewDete();
    // "Редактиране": the current child in the dialog (edit mode); a confirmed change
    // is stored and the row recomputed. Errors reach the caller.
    bool EditDete();
    // "Изтриване": after the warning question, the shown month's pregnancy-and-birth
    // benefit of the child and the child row are deleted in one transaction; then the
    // row is recomputed. The child's benefits of other months stay. Errors reach the
    // caller; a failed deletion changes nothing.
    bool DeleteDete();
    // "Болнични за раждане": the shown month's pregnancy-and-birth benefit of the
    // child, edited in the benefit edit window, or created after the question. True
    // when a benefit was saved. Errors reach the caller.
    bool BolnZaRajdane();

private:
    bool hasChild() const;
    DataSet &sheet() const;
    void recalcRow();
    // Loads the shown month's benefits of group 2 of the current row tied to the
    // current child.
    void loadTiedBenefit(TObezEnumerator &Benefits, const QDate &LeaveStart);

    DataSet &m_deca;
    IMainFormView &m_view;
    TDolmOperator &m_engine;
    DeteDialog m_dialog;
};
