#pragma once

#include <QChar>
#include <QString>

// The letter commands of the preview window answer to their Latin key and to the
// Cyrillic letter the same key gives in the Bulgarian layouts (the standard one and
// the phonetic ones): "G" (go to page), "C" (calculator), "N" (text copy). Gives
// 'G', 'C' or 'N' for the key's text (or its Qt key code when it has no text), the
// null character for any other key.
QChar PreviewKeyLetter(int key, const QString &text);
