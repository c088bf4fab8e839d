/*
 * Creates progress windows through one replaceable factory pointer shared by the whole program.
 * While it is null, the silent factory hands out forms that draw nothing.
 */
#include "IWaitingForm.h"

namespace {

class SilentWaitingForm final : public IWaitingForm
{
public:
    void Show() override {}
    void SetStatus(const QString &text) override { m_status = text; }
    // The value is kept because StepBy() adds to Position(): from 3, StepBy(2) must store 5.
    void SetPosition(int position) override { m_position = position; }
    void SetMax(int) override {}
    int Position() const override { return m_position; }
    QString Status() const override { return m_status; }

private:
    int m_position = 0;
    QString m_status;
};

class SilentWaitingFormFactory final : public IWaitingFormFactory
{
public:
    std::unique_ptr<IWaitingForm> create(const QString &, bool, bool, int) override
    {
        return std::make_unique<SilentWaitingForm>();
    }
};

SilentWaitingFormFactory s_silent;
IWaitingFormFactory *s_factory = nullptr;

} // namespace

IWaitingFormFactory *SetWaitingFormFactory(IWaitingFormFactory *factory)
{
    IWaitingFormFactory *previous = s_factory;
    s_factory = factory;
    return previous;
}

// The factory is looked up at each call, so installing another one affects later forms only; the
// caller owns the result.
std::unique_ptr<IWaitingForm> CreateWaitingForm(const QString &title, bool disableOthers,
                                                bool showBar, int max)
{
    IWaitingFormFactory &factory = s_factory ? *s_factory : s_silent;
    return factory.create(title, disableOthers, showBar, max);
}
