/*
 * Lets core code report copy progress whether or not a window exists: CreateCopyWindow asks the
 * installed factory, or the silent one when none is set. The silent window owns two bars that
 * remember the last position and text, so reading them back gives what was set. The silent factory
 * makes a fresh window on each call, with both bars at 0.
 */
#include "ICopyWindow.h"

#include "IWaitingForm.h"

namespace {

class SilentBar final : public IWaitingForm
{
public:
    void Show() override {}
    void SetStatus(const QString &text) override { m_status = text; }
    void SetPosition(int position) override { m_position = position; }
    // The maximum is dropped, so Position gives back the raw value, neither scaled nor capped.
    void SetMax(int) override {}
    int Position() const override { return m_position; }
    QString Status() const override { return m_status; }

private:
    int m_position = 0;
    QString m_status;
};

class SilentCopyWindow final : public ICopyWindow
{
public:
    void Show() override {}
    IWaitingForm &pb_all() override { return m_all; }
    IWaitingForm &pb_file() override { return m_file; }

private:
    SilentBar m_all;
    SilentBar m_file;
};

class SilentCopyWindowFactory final : public ICopyWindowFactory
{
public:
    std::unique_ptr<ICopyWindow> create(bool) override
    {
        return std::make_unique<SilentCopyWindow>();
    }
};

SilentCopyWindowFactory s_silent;
ICopyWindowFactory *s_factory = nullptr;

} // namespace

ICopyWindowFactory *SetCopyWindowFactory(ICopyWindowFactory *factory)
{
    ICopyWindowFactory *previous = s_factory;
    s_factory = factory;
    return previous;
}

std::unique_ptr<ICopyWindow> CreateCopyWindow(bool disableOthers)
{
    ICopyWindowFactory &factory = s_factory ? *s_factory : s_silent;
    return factory.create(disableOthers);
}
