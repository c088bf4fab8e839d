#pragma once

#include "IObezEditDialog.h"

// Makes the edit windows of the program ("Обезщетение"); the shell installs it through
// SetObezEditDialogFactory.
class TObezEditFormFactory final : public IObezEditDialogFactory
{
public:
    std::unique_ptr<IObezEditDialog> create() override;
};
