/*
 * Holds the one preview window in use; while s_window is null, PreviewWindow() gives a built-in
 * one, so callers need no null check.
 */
#include "IPreviewWindow.h"

namespace {

class NoPreviewWindow final : public IPreviewWindow
{
public:
    void ShowModal(TMvkPrintPrw &, const TPreviewSetup &) override {}
};

NoPreviewWindow s_noWindow;
IPreviewWindow *s_window = nullptr;

} // namespace

IPreviewWindow *SetPreviewWindow(IPreviewWindow *window)
{
    IPreviewWindow *previous = s_window;
    s_window = window;
    return previous;
}

IPreviewWindow &PreviewWindow()
{
    return s_window ? *s_window : s_noWindow;
}
