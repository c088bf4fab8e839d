#pragma once

#include <QDate>
#include <QDateTime>

// Today and now for the claims program: the export stamp, the checks against the
// current date and the date of the first start. The program passes the system
// clock; tests pass a fixed one.
class IClaimsClock
{
public:
    virtual ~IClaimsClock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};
