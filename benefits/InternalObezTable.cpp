/*
 * Holds the built-in kinds in one constant array, built on the first call and shared by reference
 * afterwards. The position of a row is its internal kind number, so the order of the rows is part
 * of the data.
 */
#include "InternalObezTable.h"

const std::array<TInternalObez, ObezInternal::Count> &InternalObezTable()
{
    static const std::array<TInternalObez, ObezInternal::Count> table = [] {
        // The flags come in as int and are cast, because braces do not allow narrowing a
        // non-constant int to unsigned char.
        auto row = [](const char *name, int vedomFields, int udrujka, const char *description) {
            return TInternalObez{QString::fromUtf8(name), static_cast<unsigned char>(vedomFields),
                                 static_cast<unsigned char>(udrujka), QString::fromUtf8(description)};
        };
        // Fills the unused numbers 0, 6 to 9 and 14, keeping the later rows at their index:
        // without the four in the middle, kind 10 would sit at 6.
        const TInternalObez none = row("", 0, 0, "");
        // Too few rows would still compile, leaving empty entries at the end; too many would not.
        return std::array<TInternalObez, ObezInternal::Count>{
            none,
            row("Обезщетение за временна неработоспособност", 1, 0,
                "Базата се пресмята от информацията 6 месеца назад"),
            row("Обезщетение за бременност и раждане", 1, 0,
                "Базата се пресмята от информацията за децата на служителя 6 месеца назад"),
            row("Нестандартно обезщетение", 0, 0,
                "Задава се само броят дни и сумата на обезщетението"),
            row("Обезщетение пресмятано от миналите месеци", 0, 0,
                "Пресмята се база по данни от миналите месеци по подобие на болничните"),
            row("Стандартна удръжка", 0, 1, "Задава се само сумата за удържане"),
            none,
            none,
            none,
            none,
            row("Обезщетение от групата на болничните", 0, 0,
                "Пресмята се от информацията 6 месеца назад както при болничните като може да "
                "се задава какъв е процента - 80% или 90%"),
            row("Обезщетение по чл.54", 1, 0,
                "Обезщетение при неизползване на допълнителния платен отпуск за отглеждане на "
                "малко дете"),
            row("Трудова злополука", 0, 0, "Обезщетение за трудова злополука"),
            row("Професионална болест", 0, 0, "Обезщетение за професионална болест"),
            none};
    }();
    return table;
}
