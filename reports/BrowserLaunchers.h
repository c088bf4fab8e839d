#pragma once

class IProcessStarter;
class IUrlOpener;

// What the HTML reports hand their file to: the starter of a browser program and the
// opener of the desktop's default application. The program installs its real ones,
// test fixtures recording ones; neither is owned.
struct TBrowserLaunchers
{
    IProcessStarter *Starter = nullptr;
    IUrlOpener *Opener = nullptr;
};

// The installed starter and opener; EAssertionFailed when none is installed.
IProcessStarter &BrowserStarter();
IUrlOpener &BrowserOpener();
// Installs the pair (either may be nullptr) and returns the previous one.
TBrowserLaunchers SetBrowserLaunchers(TBrowserLaunchers Launchers);

// Installs a starter and an opener for one scope and puts the previous ones back.
class ScopedBrowserLaunchers
{
public:
    ScopedBrowserLaunchers(IProcessStarter *Starter, IUrlOpener *Opener)
        : m_previous(SetBrowserLaunchers({Starter, Opener})) {}
    ~ScopedBrowserLaunchers() { SetBrowserLaunchers(m_previous); }
    ScopedBrowserLaunchers(const ScopedBrowserLaunchers &) = delete;
    ScopedBrowserLaunchers &operator=(const ScopedBrowserLaunchers &) = delete;

private:
    TBrowserLaunchers m_previous;
};
