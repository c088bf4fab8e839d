/*
 * Turns each request for a message into a TMessageForm that is built, shown modally and destroyed
 * on return, the pressed button's result going back to the caller. Log views are passed to a
 * viewer installed separately.
 */
#include "WidgetMessageSink.h"

#include "TMessageForm.h"

namespace {
// Shared by all sinks, so it can be set before one exists.
WidgetMessageSink::LogViewer s_viewer;
}

void WidgetMessageSink::SetLogViewer(LogViewer viewer)
{
    s_viewer = std::move(viewer);
}

int WidgetMessageSink::messageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                                  int helpContext)
{
    const auto form = CreateMessageDialog(text, type, buttons, TMessageStyle::OwnBox);
    return ShowMessageDialogAt(*form, helpContext, -1, -1);
}

int WidgetMessageSink::messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                                  int helpContext)
{
    const auto form = CreateMessageDialog(text, type, buttons, TMessageStyle::StandardDialog);
    return ShowMessageDialogAt(*form, helpContext, -1, -1);
}

void WidgetMessageSink::exceptionBox(const QString &text)
{
    const auto form = CreateMessageDialog(text, TMsgDlgType::mtError, {mbOK}, TMessageStyle::OwnBox);
    // Replaces the caption the form was built with.
    form->setWindowTitle(ApplicationTitle());
    ShowMessageDialogAt(*form, 0, -1, -1);
}

void WidgetMessageSink::showLog(const QString &caption, const QString &fileName)
{
    // Without an installed viewer the request does nothing.
    if (s_viewer)
        s_viewer(caption, fileName);
}
