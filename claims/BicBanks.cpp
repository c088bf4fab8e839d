/*
 * Holds the fixed table behind the bank picker, pairing a bank name with its eight-character BIC,
 * and hands out the same table on every call.
 */
#include "BicBanks.h"

// Returns a reference to one shared list, so callers need not copy it and may keep the reference,
// or a pointer to a row, until the program's statics are destroyed. Being const, it cannot be
// extended or reordered by a caller.
const std::vector<BicBank> &BicBanks()
{
    // Built on the first call and kept afterwards; the language makes this happen once even when
    // several threads call together. The rows are sorted neither by name nor by BIC, so a lookup
    // has to walk the list, and moving a row changes what the picker shows.
    static const std::vector<BicBank> banks = {
        {QStringLiteral("ЦЕНТРАЛНА КООПЕРАТИВНА БАНКА"), QStringLiteral("CECBBGSF")},
        {QStringLiteral("ТОКУДА БАНК"), QStringLiteral("CREXBGSF")},
        {QStringLiteral("ИНТЕРНЕШЪНЪЛ АСЕТ БАНК"), QStringLiteral("IABGBGSF")},
        {QStringLiteral("БАНКА ДСК ЕАД"), QStringLiteral("STSABGSF")},
        {QStringLiteral("ЧПБ ТЕКСИМ"), QStringLiteral("TEXIBGSF")},
        {QStringLiteral("СОСИЕТЕ ЖЕНЕРАЛ ЕКСПРЕСБАНК"), QStringLiteral("TTBBBG22")},
        {QStringLiteral("БЪЛГАРО-АМЕРИКАНСКА КРЕДИТНА БАНКА"), QStringLiteral("BGUSBGSF")},
        {QStringLiteral("ЕМПОРИКИ БАНК"), QStringLiteral("BINVBGSF")},
        {QStringLiteral("БНП ПАРИБА - БЪЛГАРИЯ"), QStringLiteral("BNPABGSX")},
        {QStringLiteral("СТОПАНСКА И ИНВЕСТИЦИОННА БАНКА"), QStringLiteral("BUIBBGSF")},
        {QStringLiteral("ТБ АЛИАНЦ БЪЛГАРИЯ"), QStringLiteral("BUINBGSF")},
        {QStringLiteral("МКБ ЮНИОНБАНК"), QStringLiteral("CBUNBGSF")},
        {QStringLiteral("АЛФА БАНКА"), QStringLiteral("CRBABGSF")},
        {QStringLiteral("ТЪРГОВСКА БАНКА Д"), QStringLiteral("DEMIBGSF")},
        {QStringLiteral("ПЪРВА ИНВЕСТИЦИОННА БАНКА"), QStringLiteral("FINVBGSF")},
        {QStringLiteral("ИНВЕСТБАНК"), QStringLiteral("IORTBGSF")},
        {QStringLiteral("КОРПОРАТИВНА ТЪРГОВСКА БАНКА"), QStringLiteral("KORPBGSF")},
        {QStringLiteral("НАСЪРЧИТЕЛНА БАНКА"), QStringLiteral("NASBBGSF")},
        {QStringLiteral("БАНКА ПИРЕОС БЪЛГАРИЯ"), QStringLiteral("PIRBBGSF")},
        {QStringLiteral("ПРОКРЕДИТ БАНК - БЪЛГАРИЯ"), QStringLiteral("PRCBBGSF")},
        {QStringLiteral("РАЙФАЙЗЕНБАНК - БЪЛГАРИЯ"), QStringLiteral("RZBBBGSF")},
        {QStringLiteral("ОБЩИНСКА БАНКА"), QStringLiteral("SOMBBGSF")},
        {QStringLiteral("ТЕ-ДЖЕ ЗИРААТ БАНКАСЪ - КЛОН СОФИЯ"), QStringLiteral("TCZBBGSF")},
        {QStringLiteral("ОБЕДИНЕНА БЪЛГАРСКА БАНКА"), QStringLiteral("UBBSBGSF")},
        {QStringLiteral("УНИКРЕДИТ БУЛБАНК"), QStringLiteral("UNCRBGSF")},
        {QStringLiteral("НЛБ БАНКА ЗАПАД-ИЗТОК АД"), QStringLiteral("WEBKBGSF")},
        {QStringLiteral("ЮРОБАНК И ЕФ ДЖИ БЪЛГАРИЯ АД /БЪЛГ.ПОЩ.БАНКА/"), QStringLiteral("BPBIBGSF")},
        {QStringLiteral("РЕГИОНАЛНА ИНВЕСТИЦИОННА БАНКА КЛОН БЪЛГАРИЯ"), QStringLiteral("RIBRBG22")},
    };
    return banks;
}
