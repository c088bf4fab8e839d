#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class THelpForm;

// Drives the hint balloon: shows a hint for a while unless the user turned it off,
// and keeps the user's "do not show again" per hint name in "dolm.ini" of the
// current directory (section "Hints"; false turns the hint off).
class TTipDlg : public QObject
{
    Q_OBJECT
public:
    // The balloon is not owned; nullptr shows nothing.
    explicit TTipDlg(THelpForm *helpForm = nullptr, QObject *parent = nullptr);
    ~TTipDlg() override;

    void SetHelpForm(THelpForm *helpForm);
    THelpForm *HelpForm() const { return m_helpForm; }

    // Shows the hint for the milliseconds; nothing when its name (not blank) was
    // turned off.
    void ShowTip(const QString &title, const QString &text, const QString &name, int milliseconds);
    // Stores the answer of the check box for the hint shown and closes the balloon.
    void HideTip();

    // The name of the hint on show (empty when none).
    const QString &TipName() const { return m_name; }
    bool TimerActive() const { return m_timer.isActive(); }
    // True unless "dolm.ini" turned the hint of that name off.
    static bool HintEnabled(const QString &name);

private:
    void timerFired();

    THelpForm *m_helpForm;
    QTimer m_timer;
    QString m_name;
};
