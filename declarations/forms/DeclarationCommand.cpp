/*
 * Wraps a declaration's save function in the steps common to these commands: settle the sheet's
 * pending row, run the checks, save, and show the month's lock again.
 */
#include "DeclarationCommand.h"

#include "DataSet.h"
#include "IMainWindowHost.h"
#include "ScopedDisableControls.h"
#include "TWaitCursor.h"

bool RunDeclarationCommand(IMainWindowHost &host, const std::function<void(int Year, int Month)> &save,
                           bool applyLock)
{
    const TWaitCursor wait;
    DataSet &sheet = host.VedomDataset();
    const ScopedDisableControls controls(sheet);
    if (sheet.active() && (sheet.state() == TDataSetState::Edit || sheet.state() == TDataSetState::Insert)) {
        // A refused post returns before the checks, so nothing is saved and the lock is not
        // refreshed.
        if (sheet.fieldByName(QStringLiteral("EGN")).asString().isEmpty())
            sheet.cancel();
        else if (!host.PostSheetRow())
            return false;
    }
    try {
        if (host.CheckBeforeDeclaration())
            save(host.Year(), host.Month());
    } catch (...) {
        // Whatever the declaration wrote, the window shows the month's lock as stored.
        if (applyLock)
            host.ApplyMonthLock();
        throw;
    }
    if (applyLock)
        host.ApplyMonthLock();
    // Also reached when CheckBeforeDeclaration refuses and save was not called.
    return true;
}
