#include "WidgetMessageSink.h"

// Temporary bodies until the message box lands.
namespace {
WidgetMessageSink::LogViewer s_viewer;
}

void WidgetMessageSink::SetLogViewer(LogViewer viewer)
{
    s_viewer = std::move(viewer);
}

int WidgetMessageSink::messageBox(const QString &, TMsgDlgType, TMsgDlgButtons, int)
{
    return mrOk;
}

int WidgetMessageSink::messageDlg(const QString &, TMsgDlgType, TMsgDlgButtons, int)
{
    return mrOk;
}

void WidgetMessageSink::exceptionBox(const QString &) {}

void WidgetMessageSink::showLog(const QString &caption, const QString &fileName)
{
    if (s_viewer)
        s_viewer(caption, fileName);
}
