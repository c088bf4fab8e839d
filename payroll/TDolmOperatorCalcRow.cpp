// The computation of a payroll row as one call, and the recalculation of a row with
// its child-related days and records.

#include "TDolmOperator.h"

#include <memory>

#include "DataSet.h"
#include "PayrollRowFields.h"
#include "ScopedDisableControls.h"
#include "TDecaInfoColl.h"
#include "TRecalcLookups.h"
#include "TVedomRowState.h"
#include "TWaitCursor.h"
#include "VedomRowPhase1.h"
#include "VedomRowPhase2.h"
#include "VedomRowPhase3.h"

void TDolmOperator::CalcVedomRow(DataSet &Row, bool Silent)
{
    // An owner's row is computed by the owners' rules: nothing is read or written.
    if (IsOwnerRow(Row))
        return;

    TVedomRowState S;
    S.Row = &Row;
    S.Silent = Silent;
    SetCurRow(&Row);
    // The guard of the whole computation: from here until the third phase has
    // ended, the dataset's controls stay disabled and the department list
    // (S.Departments(): the run's, or S.Otdeli of its own) open. Both are released
    // here, when this function is left, on every exit, exceptions included (the
    // run's list when the run ends); the phases neither enable the controls nor free
    // the list themselves.
    const ScopedDisableControls controls(Row);
    if (m_run) {
        S.RunOtdeli = &m_run->Departments();
    } else {
        S.Otdeli = std::make_unique<DataSet>(Db());
        S.Otdeli->setSql(QStringLiteral("select * from dolmOtdeli"));
        S.Otdeli->open();
    }

    CalcVedomRowPhase1(*this, S);
    CalcVedomRowPhase2(*this, S);
    CalcVedomRowPhase3(*this, S);
}

void TDolmOperator::RecalcRow(DataSet &Row, int Year, int Month, bool Silent)
{
    const ScopedDisableControls controls(Row);
    const TWaitCursor hourglass;
    const TDecaInfoColl children = LoadChildren(RowText(Row, QStringLiteral("EGN")));
    if (Year <= 2007) {
        CalcMai4HelpOld(Row, Year, Month, children, Silent);
        CalcMalkoDeteOld(Row, Year, Month, children, Silent);
        CalcDetskiOld(Row, Year, Month, children, Silent);
    } else {
        CalcMai4Days(Row, Year, Month, children);
        CalcMalkoDeteDays(Row, Year, Month, children);
    }
    if (Row.state() == TDataSetState::Edit || Row.state() == TDataSetState::Insert)
        Row.post();
    CalcVedomRow(Row, Silent);
}
