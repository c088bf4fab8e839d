/*
 * Keeps the position as given and shows it clamped to the bar's range, so a later, larger SetMax
 * can still show it.
 */
#include "TProgressBarForm.h"

#include <algorithm>

#include <QCoreApplication>
#include <QProgressBar>

void TProgressBarForm::SetPosition(int position)
{
    m_position = position;
    m_bar->setValue(std::clamp(position, m_bar->minimum(), m_bar->maximum()));
    // Lets the bar repaint during long work; other pending events run here too.
    QCoreApplication::processEvents();
}

void TProgressBarForm::SetMax(int max)
{
    m_bar->setRange(0, std::max(max, 0));
    m_bar->setValue(std::clamp(m_position, m_bar->minimum(), m_bar->maximum()));
}
