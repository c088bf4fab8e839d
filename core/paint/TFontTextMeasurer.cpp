/*
 * Measures with a copy of the font that has hinting turned off, and rounds up: 12.1 by 9.0 becomes
 * 13 by 9.
 */
#include "TFontTextMeasurer.h"

#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QSize>
#include <QString>

QSize TFontTextMeasurer::Measure(const QFont &font, const QString &text) const
{
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(unhinted);
    return QSize(int(std::ceil(metrics.horizontalAdvance(text))), int(std::ceil(metrics.height())));
}
