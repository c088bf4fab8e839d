/*
 * Holds one pair of pointers for the whole program. Each getter checks only its own pointer, so a
 * program may install one and leave the other null.
 */
#include "BrowserLaunchers.h"

#include "EQdException.h"

namespace {
TBrowserLaunchers s_launchers;
}

IProcessStarter &BrowserStarter()
{
    if (!s_launchers.Starter)
        throw EAssertionFailed(QStringLiteral("BrowserStarter: no process starter is installed"));
    return *s_launchers.Starter;
}

IUrlOpener &BrowserOpener()
{
    if (!s_launchers.Opener)
        throw EAssertionFailed(QStringLiteral("BrowserOpener: no URL opener is installed"));
    return *s_launchers.Opener;
}

TBrowserLaunchers SetBrowserLaunchers(TBrowserLaunchers Launchers)
{
    // Copied before the overwrite, so that the caller can put the old pair back later.
    const TBrowserLaunchers previous = s_launchers;
    s_launchers = Launchers;
    return previous;
}
