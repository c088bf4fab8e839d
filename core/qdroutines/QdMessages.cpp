/*
 * Passes the program's message boxes on to the object that MessageSink() returns. The error,
 * warning and information forms fix the type, a single OK button and help context 0, and drop the
 * result.
 */
#include "QdMessages.h"

void ShowError(const QString &text)
{
    MessageSink().messageBox(text, TMsgDlgType::mtError, {mbOK}, 0);
}

void ShowWarning(const QString &text)
{
    MessageSink().messageBox(text, TMsgDlgType::mtWarning, {mbOK}, 0);
}

void ShowInfo(const QString &text)
{
    MessageSink().messageBox(text, TMsgDlgType::mtInformation, {mbOK}, 0);
}

int ShowMessageDialog(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                      int helpContext)
{
    return MessageSink().messageBox(text, type, buttons, helpContext);
}
