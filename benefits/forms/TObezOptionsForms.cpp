/*
 * Maps options values to window factories and holds the pointer to the installed registry, which
 * it does not own.
 */
#include "TObezOptionsForms.h"

#include "TObezOptionsForm.h"

namespace {

TObezOptionsForms *s_forms = nullptr;

} // namespace

void TObezOptionsForms::Register(TObezOptionsWindow Window, Factory MakeForm)
{
    // Registering a value again replaces its factory.
    m_factories[Window] = std::move(MakeForm);
}

std::unique_ptr<TObezOptionsForm> TObezOptionsForms::Create(TObezOptionsWindow Window, QWidget *Parent) const
{
    const auto found = m_factories.find(Window);
    // An empty factory counts as unregistered, because calling it would throw.
    if (found == m_factories.end() || !found->second)
        return nullptr;
    return found->second(Parent);
}

TObezOptionsForms *ObezOptionsForms()
{
    return s_forms;
}

TObezOptionsForms *SetObezOptionsForms(TObezOptionsForms *Forms)
{
    TObezOptionsForms *previous = s_forms;
    s_forms = Forms;
    return previous;
}
