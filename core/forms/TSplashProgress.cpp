/*
 * Forwards work progress to the start-up window and holds the wait cursor from BeginWork to
 * EndWork, or to destruction if the work is not ended.
 */
#include "TSplashProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressBar>

#include "TSplashForm.h"

TSplashProgress::TSplashProgress(TSplashForm *splash) : m_splash(splash) {}

TSplashProgress::~TSplashProgress()
{
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

bool TSplashProgress::IsShowing() const
{
    return m_splash && m_splash->isVisible();
}

void TSplashProgress::BeginWork(int max)
{
    // Override cursors form a stack, so a repeated BeginWork must not push a second one: EndWork
    // pops just one.
    if (!m_busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busy = true;
    }
    if (m_splash) {
        // The minimum stays 0, so a max of 0 turns the bar into a busy indicator.
        m_splash->Bar()->setMaximum(max);
        m_splash->SetPosition(0);
    }
}

void TSplashProgress::SetStatus(const QString &text)
{
    if (m_splash)
        m_splash->SetStatus(text);
}

void TSplashProgress::SetPosition(int position)
{
    if (m_splash)
        m_splash->SetPosition(position);
}

int TSplashProgress::Position() const
{
    return m_splash ? m_splash->Bar()->value() : 0;
}

void TSplashProgress::EndWork()
{
    if (m_busy) {
        QApplication::restoreOverrideCursor();
        m_busy = false;
    }
    if (m_splash)
        m_splash->SetStatus(QString());
    else
        QCoreApplication::processEvents();
}
