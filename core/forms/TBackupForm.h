#pragma once

#include <vector>

#include <QPointer>
#include <QWidget>

#include "IPleaseWaitWindow.h"

class QLabel;

// "Моля почакайте...": shown, without a close button, while the archiver runs; the
// other visible windows of the program are disabled while it exists.
class TBackupForm : public QWidget, public IPleaseWaitWindow
{
    Q_OBJECT
public:
    TBackupForm();
    ~TBackupForm() override;

    void Show() override;
    QLabel *TextLabel() const { return m_text; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_text;
    std::vector<QPointer<QWidget>> m_disabled;
    bool m_closing = false;
};

// Makes TBackupForm windows for core code (installed by the programs with windows).
class TBackupFormFactory final : public IPleaseWaitWindowFactory
{
public:
    std::unique_ptr<IPleaseWaitWindow> create() override;
};
