#pragma once

#include <vector>

#include <QDialog>
#include <QPointer>

#include "ICopyWindow.h"
#include "TProgressBarForm.h"

class QProgressBar;

// "Копиране...": the window of a copy of several files, with a bar for all files
// and one for the current file. It has no buttons and is shown without waiting;
// with DisableOthers the other visible windows are disabled while it exists.
class TCopyForm : public QDialog, public ICopyWindow
{
    Q_OBJECT
public:
    explicit TCopyForm(bool disableOthers);
    ~TCopyForm() override;

    void Show() override;
    IWaitingForm &pb_all() override { return m_all; }
    IWaitingForm &pb_file() override { return m_file; }

    // Esc does nothing: the window closes only with the copy.
    void reject() override {}

    QProgressBar *AllBar() const { return m_allBar; }
    QProgressBar *FileBar() const { return m_fileBar; }

private:
    QProgressBar *m_allBar;
    QProgressBar *m_fileBar;
    TProgressBarForm m_all;
    TProgressBarForm m_file;
    std::vector<QPointer<QWidget>> m_disabled;
};

// Makes TCopyForm windows for core code (installed by the programs with windows).
class TCopyFormFactory final : public ICopyWindowFactory
{
public:
    std::unique_ptr<ICopyWindow> create(bool disableOthers) override;
};
