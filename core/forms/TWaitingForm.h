#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "IWaitingForm.h"

class QLabel;
class QProgressBar;

// The progress window of a long operation: a borderless window in the centre of
// the screen with the title, one status line and a bar. While it exists the cursor
// is the wait cursor; with DisableOthers the other visible windows of the program
// are disabled until it closes. It is freed by scope, which closes it and restores
// the cursor and the disabled windows also when the work ended with an exception.
class TWaitingForm : public QWidget, public IWaitingForm
{
    Q_OBJECT
public:
    // Does not show the window: the caller does.
    TWaitingForm(const QString &title, bool disableOthers, bool showBar, int max);
    ~TWaitingForm() override;

    void Show() override;
    void SetStatus(const QString &text) override;
    void SetPosition(int position) override;
    void SetMax(int max) override;
    using IWaitingForm::StepBy;
    int Position() const override { return m_position; }
    QString Status() const override { return m_status; }

    QLabel *TitleLabel() const { return lbl_Title; }
    QLabel *StatusLabel() const { return lbl_Status; }
    QProgressBar *Bar() const { return pb; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void disableOtherWindows();
    void enableDisabledWindows();

    QLabel *lbl_Title = nullptr;
    QLabel *lbl_Status = nullptr;
    QProgressBar *pb = nullptr;
    int m_position = 0;
    QString m_status;
    bool m_disableOthers = false;
    std::vector<QPointer<QWidget>> m_disabled;
};

// Makes TWaitingForm windows for core code (installed by the programs with windows).
class TWaitingFormFactory final : public IWaitingFormFactory
{
public:
    std::unique_ptr<IWaitingForm> create(const QString &title, bool disableOthers, bool showBar,
                                         int max) override;
};
