#pragma once

#include "IUrlOpener.h"

// Opens addresses in the desktop's default browser.
class TDesktopUrlOpener final : public IUrlOpener
{
public:
    bool OpenUrl(const QUrl &url) override;
};
