#pragma once

#include <memory>

class IWaitingForm;

// The window of a copy of several files, as core code sees it: one bar for all
// files and one for the file being copied, each a progress form so that a copy
// moves it like any other bar. Destroying the object closes the window and
// enables again the windows it disabled.
class ICopyWindow
{
public:
    virtual ~ICopyWindow() = default;

    // Makes the window visible without waiting for it.
    virtual void Show() = 0;
    virtual IWaitingForm &pb_all() = 0;
    virtual IWaitingForm &pb_file() = 0;
};

// Makes copy windows. The programs with windows install the widget one; the
// default one shows nothing and only keeps the bars' positions.
class ICopyWindowFactory
{
public:
    virtual ~ICopyWindowFactory() = default;
    virtual std::unique_ptr<ICopyWindow> create(bool disableOthers) = 0;
};

// Installs a factory (not owned); nullptr restores the silent one. Returns the previous one.
ICopyWindowFactory *SetCopyWindowFactory(ICopyWindowFactory *factory);

// Installs a factory for one scope and restores the previous one.
class ScopedCopyWindowFactory
{
public:
    explicit ScopedCopyWindowFactory(ICopyWindowFactory *factory)
        : m_previous(SetCopyWindowFactory(factory)) {}
    ~ScopedCopyWindowFactory() { SetCopyWindowFactory(m_previous); }
    ScopedCopyWindowFactory(const ScopedCopyWindowFactory &) = delete;
    ScopedCopyWindowFactory &operator=(const ScopedCopyWindowFactory &) = delete;

private:
    ICopyWindowFactory *m_previous;
};

// Creates a copy window through the installed factory. The caller shows it.
std::unique_ptr<ICopyWindow> CreateCopyWindow(bool disableOthers);
