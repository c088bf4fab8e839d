#pragma once

#include <functional>
#include <memory>

#include "IUpgradeEngine.h"

// The services of the payroll engine that the application core itself calls. The
// engine lives in a library above the core; the data module owns the one instance,
// made by the factory that the program installs at start.
class IDolmOperator : public IUpgradeEngine
{
public:
    ~IDolmOperator() override = default;

    // Marks the cached firm data as stale, so that it is read again from the data
    // folder (the flag FFirmaStale).
    virtual void MarkFirmaStale() = 0;
    virtual bool FirmaStale() const = 0;
};

// Makes the engine instance of the data module.
using TOperatorFactory = std::function<std::unique_ptr<IDolmOperator>()>;
