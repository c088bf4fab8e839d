/*
 * Copies the main form's period and rows into the pane, then updates the parts that depend on the
 * current row.
 */
#include "RefreshExtVedomPane.h"

#include "DataField.h"
#include "DataSet.h"
#include "ExtVedomRules.h"
#include "IMainFormView.h"
#include "MonthLock.h"
#include "Tpane_ExtVedom.h"

void RefreshExtVedomPane(Tpane_ExtVedom &Pane)
{
    // isVisible is also false while a parent widget is hidden.
    if (!Pane.isVisible() || !HasMainForm())
        return;
    IMainFormView &view = MainForm();
    DataSet &rows = view.VedomDataset();
    Pane.SetGodina(qint16(view.Year()));
    Pane.SetMesec(qint16(view.Month()));
    Pane.SetDataset(&rows);
    const bool row = rows.active() && !rows.isEmpty();
    if (row)
        ApplyExtVedomDefaults(rows, !IsMonthLocked(view.MonthDate()));
    Pane.ShowPol();
    // Without a row the test stops early, no field is read and the pane gets false.
    Pane.ShowLn4Fields(row && rows.fieldByName(QStringLiteral("LN4_IsLN4")).asBoolean());
}
