#pragma once

#include <functional>

class IMainWindowHost;

// The frame of the main window's declaration commands, over the shown payroll sheet:
// the hourglass and the sheet's controls disabled for the whole command; a pending
// row posted through the sheet's checks when its EGN is not empty, else cancelled (a
// refused post ends the command); the checks before a declaration; when they pass,
// the save function with the shown year and month; afterwards, when applyLock, the
// month's lock shown again (the declaration may have locked the month). True when
// it ended without an error, so that the use counts; what is raised goes on.
bool RunDeclarationCommand(IMainWindowHost &host, const std::function<void(int Year, int Month)> &save,
                           bool applyLock);
