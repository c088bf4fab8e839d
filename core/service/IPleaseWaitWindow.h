#pragma once

#include <memory>

// The window shown while a backup's archiver runs, as core code sees it. While it
// exists the other windows of the program are disabled; destroying it closes it and
// enables them again.
class IPleaseWaitWindow
{
public:
    virtual ~IPleaseWaitWindow() = default;
    // Makes the window visible without waiting for it.
    virtual void Show() = 0;
};

// Makes please-wait windows. The programs with windows install the widget one; the
// default one shows nothing.
class IPleaseWaitWindowFactory
{
public:
    virtual ~IPleaseWaitWindowFactory() = default;
    virtual std::unique_ptr<IPleaseWaitWindow> create() = 0;
};

// Installs a factory (not owned); nullptr restores the silent one. Returns the previous one.
IPleaseWaitWindowFactory *SetPleaseWaitWindowFactory(IPleaseWaitWindowFactory *factory);

// Installs a factory for one scope and restores the previous one.
class ScopedPleaseWaitWindowFactory
{
public:
    explicit ScopedPleaseWaitWindowFactory(IPleaseWaitWindowFactory *factory)
        : m_previous(SetPleaseWaitWindowFactory(factory)) {}
    ~ScopedPleaseWaitWindowFactory() { SetPleaseWaitWindowFactory(m_previous); }
    ScopedPleaseWaitWindowFactory(const ScopedPleaseWaitWindowFactory &) = delete;
    ScopedPleaseWaitWindowFactory &operator=(const ScopedPleaseWaitWindowFactory &) = delete;

private:
    IPleaseWaitWindowFactory *m_previous;
};

// Creates a please-wait window through the installed factory. The caller shows it.
std::unique_ptr<IPleaseWaitWindow> CreatePleaseWaitWindow();
