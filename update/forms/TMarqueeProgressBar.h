#pragma once

#include <QProgressBar>

// A progress bar that can run a marquee: while Active, the bar is busy (no range)
// and animates by itself; otherwise it shows its position within its maximum.
// AnimationSpeed is kept for the callers that set it; the style decides the pace.
class TMarqueeProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit TMarqueeProgressBar(QWidget *parent = nullptr);

    bool Active() const { return m_active; }
    void SetActive(bool active);
    int AnimationSpeed() const { return m_animationSpeed; }
    void SetAnimationSpeed(int speed);
    // The maximum of the determinate bar; kept while the marquee runs.
    void SetBarMaximum(int maximum);
    void SetBarPosition(int position);

private:
    void UpdateMarquee();

    bool m_active = false;
    int m_animationSpeed = 60;
    int m_maximum = 100;
    int m_position = 0;
};
