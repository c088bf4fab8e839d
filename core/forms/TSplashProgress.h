#pragma once

#include <QPointer>

#include "IStartupProgress.h"

class TSplashForm;

// The start-up window as the progress of work done while a data folder is opened.
// It follows the window's lifetime: once the window is gone it reports nothing.
class TSplashProgress final : public IStartupProgress
{
public:
    explicit TSplashProgress(TSplashForm *splash);
    ~TSplashProgress() override;

    bool IsShowing() const override;
    void BeginWork(int max) override;
    void SetStatus(const QString &text) override;
    void SetPosition(int position) override;
    int Position() const override;
    void EndWork() override;

private:
    QPointer<TSplashForm> m_splash;
    bool m_busy = false;
};
