/*
 * Keeps one unowned pointer to the main window. MainForm() throws while it is null, so code that
 * can run without a window can ask HasMainForm() first.
 */
#include "IMainFormView.h"

#include "EQdException.h"

namespace {
IMainFormView *s_mainForm = nullptr;
}

IMainFormView &MainForm()
{
    if (!s_mainForm)
        throw EAssertionFailed(QStringLiteral("MainForm: няма създаден главен прозорец"));
    return *s_mainForm;
}

void SetMainForm(IMainFormView *view)
{
    s_mainForm = view;
}

bool HasMainForm()
{
    return s_mainForm != nullptr;
}
