/*
 * Treats declaration text in two independent ways. Cleaning forces it into the permitted character
 * set and reports nothing, while checking leaves it unchanged and raises an error if the file
 * could not hold it. Neither calls the other, so cleaned text is not a precondition of the check.
 */
#include "DeclText.h"

#include "Cp1251.h"
#include "EQdException.h"

namespace {

bool AllowedInDecl(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return true;
    // In Unicode this range is the 32 capitals from U+0410 to U+042F; "Ё" (U+0401) lies outside it
    // and becomes a blank.
    if (c >= u'А' && c <= u'Я')
        return true;
    switch (c) {
    case u'\'': case u'-': case u'.': case u'/': case u';':
    case u'I': case u'V': case u'X': case u'`': case u'№':
        return true;
    default:
        return false;
    }
}

} // namespace

QString CleanDeclText(QStringView text)
{
    QString result = text.toString().toUpper();
    // toUpper keeps the length of every Cyrillic and Latin text; a character whose
    // capital is longer (the German sharp s) is cut back to the original length.
    if (result.size() != text.size())
        result = result.left(text.size()).leftJustified(text.size(), QLatin1Char(' '));
    for (QChar &ch : result) {
        // Replacing in place keeps positions: "бл.5, вх.А" becomes "БЛ.5  ВХ.А", with two blanks
        // after the 5.
        if (!AllowedInDecl(ch))
            ch = QLatin1Char(' ');
    }
    return result;
}

bool DeclTextUnwritable(QStringView text)
{
    for (const QChar ch : text) {
        // byteOf needs somewhere to put the code; only its success matters here. An empty text
        // passes.
        unsigned char byte = 0;
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n')
            || !Cp1251::byteOf(ch, byte))
            return true;
    }
    return false;
}

void CheckDeclText(const QString &field, QStringView text)
{
    if (DeclTextUnwritable(text))
        throw EQdException(QStringLiteral("Полето %1 съдържа кавички, нов ред или знак извън "
                                          "кодовата таблица 1251 и не може да се запише в "
                                          "декларацията.")
                               .arg(field));
}
