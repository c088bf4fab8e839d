#include "PreviewKeyLetter.h"

namespace {

struct LetterKeys {
    char letter;
    const char16_t *cyrillic; // upper case
};

// Standard layout: G ж, C ъ, N х; phonetic layouts: G г, C ц, N н.
const LetterKeys Letters[] = {
    {'G', u"ЖГ"},
    {'C', u"ЪЦ"},
    {'N', u"ХН"},
};

} // namespace

QChar PreviewKeyLetter(int key, const QString &text)
{
    QChar typed = text.size() == 1 ? text.at(0).toUpper() : QChar();
    if (typed.isNull() && key > 0 && key < 0x10000)
        typed = QChar(char16_t(key)).toUpper();
    if (typed.isNull())
        return QChar();
    for (const LetterKeys &l : Letters) {
        if (typed == QLatin1Char(l.letter))
            return QLatin1Char(l.letter);
        if (QStringView(l.cyrillic).contains(typed))
            return QLatin1Char(l.letter);
    }
    return QChar();
}
