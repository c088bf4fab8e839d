#pragma once

#include "IWaitCursor.h"

// The wait cursor of the programs with windows: the application's override cursor
// (Qt::WaitCursor), stacked, so nested shows need as many restores.
class WidgetWaitCursor final : public IWaitCursor
{
public:
    void Show() override;
    void Restore() override;
};
