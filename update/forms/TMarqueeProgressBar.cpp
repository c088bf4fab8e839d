/*
 * Keeps speed, maximum and position in fields in both modes, so the bar comes back correctly after
 * a marquee.
 */
#include "TMarqueeProgressBar.h"

TMarqueeProgressBar::TMarqueeProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setTextVisible(false);
    UpdateMarquee();
}

void TMarqueeProgressBar::SetActive(bool active)
{
    m_active = active;
    UpdateMarquee();
}

void TMarqueeProgressBar::SetAnimationSpeed(int speed)
{
    m_animationSpeed = speed;
    UpdateMarquee();
}

void TMarqueeProgressBar::SetBarMaximum(int maximum)
{
    m_maximum = maximum;
    UpdateMarquee();
}

void TMarqueeProgressBar::SetBarPosition(int position)
{
    m_position = position;
    if (!m_active)
        setValue(qBound(0, position, m_maximum));
}

void TMarqueeProgressBar::UpdateMarquee()
{
    if (m_active) {
        setRange(0, 0);
        return;
    }
    setRange(0, qMax(0, m_maximum));
    // The stored position stays unclamped: position 50 with maximum 30 shows 30, and shows 50 once
    // the maximum becomes 100.
    setValue(qBound(0, m_position, qMax(0, m_maximum)));
}
