#pragma once

#include "ITextMeasurer.h"

// The font's own metrics without hinting, so neither the screen nor hinting
// changes a page's layout.
class TFontTextMeasurer : public ITextMeasurer
{
public:
    QSize Measure(const QFont &font, const QString &text) const override;
};
