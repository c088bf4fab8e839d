#pragma once

#include "IObezEditDialog.h"

// Makes the edit windows of the program ("Обезщетение"); main installs it through
// SetObezEditDialogFactory.
class TObezEditFormFactory final : public IObezEditDialogFactory
{
public:
    std::unique_ptr<IObezEditDialog> create() override;
};
