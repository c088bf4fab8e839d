#pragma once

#include <memory>

#include <QString>

// A progress window of a long operation, as core code sees it. The window is
// freed by scope: destroying the object closes it, enables again the windows it
// disabled and restores the cursor, also when the work ended with an exception.
class IWaitingForm
{
public:
    virtual ~IWaitingForm() = default;

    // Makes the window visible (creating it does not).
    virtual void Show() = 0;
    // Shows the text as the status line and lets pending events be processed.
    virtual void SetStatus(const QString &text) = 0;
    // Moves the bar to the position and lets pending events be processed.
    virtual void SetPosition(int position) = 0;
    // Sets the bar's maximum (the minimum stays 0). A form without a bar ignores it.
    virtual void SetMax(int max) { static_cast<void>(max); }
    // SetPosition with the current position plus the count.
    void StepBy(int count) { SetPosition(Position() + count); }

    virtual int Position() const = 0;
    virtual QString Status() const = 0;
};

// Makes progress windows. Each program installs the widget implementation; the
// default one keeps the position and the status and shows nothing.
class IWaitingFormFactory
{
public:
    virtual ~IWaitingFormFactory() = default;
    virtual std::unique_ptr<IWaitingForm> create(const QString &title, bool disableOthers,
                                                 bool showBar, int max) = 0;
};

// Installs a factory (not owned); nullptr restores the silent one. Returns the previous one.
IWaitingFormFactory *SetWaitingFormFactory(IWaitingFormFactory *factory);

// Installs a factory for one scope and restores the previous one.
class ScopedWaitingFormFactory
{
public:
    explicit ScopedWaitingFormFactory(IWaitingFormFactory *factory)
        : m_previous(SetWaitingFormFactory(factory)) {}
    ~ScopedWaitingFormFactory() { SetWaitingFormFactory(m_previous); }
    ScopedWaitingFormFactory(const ScopedWaitingFormFactory &) = delete;
    ScopedWaitingFormFactory &operator=(const ScopedWaitingFormFactory &) = delete;

private:
    IWaitingFormFactory *m_previous;
};

// Creates a progress window (Title, DisableOthers, ShowBar, Max) through the
// installed factory. The caller shows it.
std::unique_ptr<IWaitingForm> CreateWaitingForm(const QString &title, bool disableOthers,
                                                bool showBar, int max);
