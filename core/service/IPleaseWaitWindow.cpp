/*
 * Hands out please-wait windows from the installed factory, or from a silent one, so callers need
 * no test for a program without windows.
 */
#include "IPleaseWaitWindow.h"

namespace {

class SilentPleaseWaitWindow final : public IPleaseWaitWindow
{
public:
    void Show() override {}
};

class SilentPleaseWaitWindowFactory final : public IPleaseWaitWindowFactory
{
public:
    std::unique_ptr<IPleaseWaitWindow> create() override
    {
        return std::make_unique<SilentPleaseWaitWindow>();
    }
};

SilentPleaseWaitWindowFactory s_silent;
// Null selects the silent factory. An installed one must stay alive until it is replaced, as only
// its address is kept.
IPleaseWaitWindowFactory *s_factory = nullptr;

} // namespace

IPleaseWaitWindowFactory *SetPleaseWaitWindowFactory(IPleaseWaitWindowFactory *factory)
{
    IPleaseWaitWindowFactory *previous = s_factory;
    s_factory = factory;
    return previous;
}

std::unique_ptr<IPleaseWaitWindow> CreatePleaseWaitWindow()
{
    IPleaseWaitWindowFactory &factory = s_factory ? *s_factory : s_silent;
    return factory.create();
}
