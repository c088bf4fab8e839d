#pragma once

#include <functional>
#include <map>
#include <memory>

#include "TObezOptionsWindow.h"

class QWidget;
class TObezOptionsForm;

// Which window a kind's options value opens: each value with a window has a factory
// of a TObezOptionsForm-derived dialog. The program registers its windows at start
// and installs the registry through SetObezOptionsForms; "plain" has no window.
class TObezOptionsForms
{
public:
    using Factory = std::function<std::unique_ptr<TObezOptionsForm>(QWidget *Parent)>;

    void Register(TObezOptionsWindow Window, Factory MakeForm);
    // The window of the value; nullptr when none is registered.
    std::unique_ptr<TObezOptionsForm> Create(TObezOptionsWindow Window, QWidget *Parent) const;

private:
    std::map<TObezOptionsWindow, Factory> m_factories;
};

// The installed registry (not owned); nullptr when none is installed.
TObezOptionsForms *ObezOptionsForms();
// Installs a registry; nullptr removes it. Returns the previous one.
TObezOptionsForms *SetObezOptionsForms(TObezOptionsForms *Forms);

// Installs a registry for one scope and restores the previous one.
class ScopedObezOptionsForms
{
public:
    explicit ScopedObezOptionsForms(TObezOptionsForms *Forms) : m_previous(SetObezOptionsForms(Forms)) {}
    ~ScopedObezOptionsForms() { SetObezOptionsForms(m_previous); }
    ScopedObezOptionsForms(const ScopedObezOptionsForms &) = delete;
    ScopedObezOptionsForms &operator=(const ScopedObezOptionsForms &) = delete;

private:
    TObezOptionsForms *m_previous;
};
