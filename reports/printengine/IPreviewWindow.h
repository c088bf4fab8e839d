#pragma once

#include <QString>

class TMvkPrintPrw;

// How a showing sets up the preview window.
struct TPreviewSetup
{
    QString caption;
    // The ini file of the setup dialogs.
    QString iniFileName;
    // The text report's file (empty for other kinds).
    QString textFile;
    bool printEnabled = false;
    bool noPrinter = false;
    bool pageAreaVisible = true;
    bool findVisible = true;
};

// The modal preview window. The preview hands it the prepared renderer
// (preview.Printer()) and the setup, and the window returns when the user closes
// it. The program installs the window of the forms library; without one a showing
// opens nothing.
class IPreviewWindow
{
public:
    virtual ~IPreviewWindow() = default;
    virtual void ShowModal(TMvkPrintPrw &preview, const TPreviewSetup &setup) = 0;
};

// Installs the window (not owned); nullptr restores the one that shows nothing.
// Returns the previous one.
IPreviewWindow *SetPreviewWindow(IPreviewWindow *window);
IPreviewWindow &PreviewWindow();
