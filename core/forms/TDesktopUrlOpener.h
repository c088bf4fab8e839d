#pragma once

#include "IUrlOpener.h"

// Opens addresses through the desktop: web pages in the default browser, files in
// the application for their kind.
class TDesktopUrlOpener final : public IUrlOpener
{
public:
    bool OpenUrl(const QUrl &url) override;
};
