#pragma once

#include <QString>

#include "MessageSink.h"

// The program's own message box.

void ShowError(const QString &text);
void ShowWarning(const QString &text);
void ShowInfo(const QString &text);
// Shows the box modally and returns the modal result with which it closed.
int ShowMessageDialog(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                      int helpContext = 0);
