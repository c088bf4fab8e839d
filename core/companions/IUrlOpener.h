#pragma once

#include <QUrl>

// Opens an address with the desktop's application for it: a web page in the user's
// browser, a local file in the application for its kind. The program's opener lives
// with the windows; tests record the address instead.
class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    // False when no application could be asked to open it.
    virtual bool OpenUrl(const QUrl &url) = 0;
};
