#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "IAttendanceMonthForm.h"

class DataSet;
class IPreCheckView;
class TDolmOperator;

// Where a payroll row's declaration data fail: the field, the warning shown and
// whether the field is edited in the grid (else on the page "ExtVedom").
struct TPreCheckFailure {
    QString Field;
    QString Warning;
    bool GridColumn = false;

    bool operator==(const TPreCheckFailure &) const = default;
};

// The checks before declarations 1 and 6 (CheckBeforeDeclaration).
//
// 1. The firm: a BULSTAT and an activity row of the year must be set; otherwise a
//    warning and false.
// 2. The rows: the sheet is walked from its first row with the progress window
//    "Проверка на данните..." (a step per row), its controls disabled and the
//    information bar not refreshed. The first failing row stops the walk with the
//    cursor on it: the progress window closes, the page "ExtVedom" opens, its control
//    of the field gets the focus and the warning shows; for the grid's columns the
//    warning comes first and then the grid gets the focus on that column. False.
//    When every row passes, the cursor goes back to the row it was on.
// 3. The attendance form, with a non-empty sheet and the creator given (without one
//    the step is skipped): no form gives false; a form not filled correctly gives the
//    information, is shown modally and gives false.
//
// Warnings go through ShowWarning, the information through ShowInfo.
class TDeclarationPreCheck
{
public:
    // The engine of the sheet's firm, the window and the attendance form's creator
    // (empty: none is registered yet); all outlive the check.
    TDeclarationPreCheck(TDolmOperator &Op, IPreCheckView &View, TCreatePrisForm CreatePrisForm);

    // The checks over the sheet of the month of MonthDate. True when a declaration may
    // be made.
    bool CheckBeforeDeclaration(DataSet &Sheet, const QDate &MonthDate);

    // The first check of the current row of the sheet of that year that fails; none
    // when the row passes.
    static std::optional<TPreCheckFailure> CheckRow(const DataSet &Row, int Year);

private:
    bool checkFirm(int Year);
    bool checkRows(DataSet &Sheet, int Year);
    bool checkAttendance(const DataSet &Sheet, const QDate &MonthDate);

    TDolmOperator &m_op;
    IPreCheckView &m_view;
    TCreatePrisForm m_createPrisForm;
};
