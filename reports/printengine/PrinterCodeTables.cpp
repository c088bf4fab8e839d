#include "PrinterCodeTables.h"

#include "Cp1251.h"

namespace {

// For the KOI8 codes 192 to 254 in order, the code page 1251 letter at that code
// (the places of ы and Ы hold ъ and Ъ).
const QByteArray &koi8Letters()
{
    static const QByteArray letters = Cp1251::fromUnicode(
        u"юабцдефгхийклмнопярстужвьъзшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЪЗШЭЩЧ");
    return letters;
}

unsigned char koi8Of(unsigned char c)
{
    switch (c) {
    case 218: // Ъ
        return 248;
    case 219: // Ы
        return 249;
    case 250: // ъ
        return 216;
    case 251: // ы
        return 217;
    default:
        break;
    }
    const int position = int(koi8Letters().indexOf(char(c)));
    return static_cast<unsigned char>(191 + (position < 0 ? 0 : position + 1));
}

} // namespace

namespace PrinterCodeTables {

QByteArray toDisplay(const QByteArray &line, TCodePage input)
{
    QByteArray result = line;
    if (input == TCodePage::wind)
        return result;
    for (char &ch : result) {
        const auto c = static_cast<unsigned char>(ch);
        if (input == TCodePage::dos) {
            if (c >= 128 && c <= 191)
                ch = char(c + 64);
        } else if (c >= 192 && c <= 254) {
            ch = koi8Letters()[c - 192];
        }
    }
    return result;
}

QByteArray toOutput(const QByteArray &line, TCodePage output)
{
    QByteArray result = line;
    if (output == TCodePage::wind)
        return result;
    for (char &ch : result) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 192)
            continue;
        ch = char(output == TCodePage::dos ? c - 64 : koi8Of(c));
    }
    return result;
}

} // namespace PrinterCodeTables
