#pragma once

class QFont;
class QSize;
class QString;

// Measures a text in a font in whole page units (width and height rounded up).
class ITextMeasurer
{
public:
    virtual ~ITextMeasurer();
    virtual QSize Measure(const QFont &font, const QString &text) const = 0;
};
