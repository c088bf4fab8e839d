#pragma once

#include "IClaimsClock.h"

// The computer's local time.
class SystemClaimsClock final : public IClaimsClock
{
public:
    QDateTime now() const override;
};
