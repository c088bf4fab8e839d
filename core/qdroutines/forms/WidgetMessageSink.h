#pragma once

#include <functional>

#include "MessageSink.h"

// The message sink of the programs with windows: the own box and the standard
// dialog are TMessageForm; the log view is the one the program installs (the
// payroll program's is TLogForm).
class WidgetMessageSink final : public IMessageSink
{
public:
    using LogViewer = std::function<void(const QString &caption, const QString &fileName)>;
    static void SetLogViewer(LogViewer viewer);

    int messageBox(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                   int helpContext) override;
    int messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                   int helpContext) override;
    void exceptionBox(const QString &text) override;
    void showLog(const QString &caption, const QString &fileName) override;
};
