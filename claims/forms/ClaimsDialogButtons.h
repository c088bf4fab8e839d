#pragma once

#include "DialogButtons.h"

// The claims program's dialogs confirm with "OK" (ok) and cancel with "Cancel"
// (cancel). A dialog that checks its fields first connects "OK" itself.
inline DialogButtonsOptions ClaimsDialogButtons(bool okAccepts = true)
{
    return {.okCaption = QStringLiteral("OK"), .okName = "ok", .cancelCaption = QStringLiteral("Cancel"),
            .cancelName = "cancel", .okAccepts = okAccepts};
}
