#pragma once

#include <QString>

#include "IWaitingForm.h"

class QProgressBar;

// One progress bar of a window, offered to core code as a progress form: the copy
// window hands out its two bars this way. Showing and the status do not change
// the bar's window.
class TProgressBarForm final : public IWaitingForm
{
public:
    explicit TProgressBarForm(QProgressBar *bar) : m_bar(bar) {}

    void Show() override {}
    void SetStatus(const QString &text) override { m_status = text; }
    void SetPosition(int position) override;
    void SetMax(int max) override;
    int Position() const override { return m_position; }
    QString Status() const override { return m_status; }

private:
    QProgressBar *m_bar;
    int m_position = 0;
    QString m_status;
};
