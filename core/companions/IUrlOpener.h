#pragma once

#include <QUrl>

// Opens an address in the user's web browser. The program's opener lives with the
// windows; tests record the address instead.
class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    // False when no browser could be asked to open it.
    virtual bool OpenUrl(const QUrl &url) = 0;
};
