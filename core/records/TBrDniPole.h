#pragma once

#include <array>
#include <cstdint>

#include <QStringView>

// One day code of a month's attendance: the value stored in a day (0 for the two
// rows that only name a payroll column), its letter and grid colour, whether its
// payroll-row column counts in the sum of the row's days, its caption and the
// dolmVedom column holding the days of this kind (empty for the last two rows).
struct TBrDniPole {
    std::int32_t Code;
    QStringView Letter;
    std::uint32_t Color; // a Windows colour value, 0x00BBGGRR; forms convert it
    bool InDaySum;
    QStringView Caption;
    QStringView FieldName;
};

// The day codes, in the order every scan uses.
inline constexpr std::array<TBrDniPole, 16> BrDniPoleTable{{
    {0, {}, 0xFFFFFF, true, u"Отр.дни", u"OtrDni"},
    {0, {}, 0x000000, true, u"Дни.обезщ.чл.222,ал.1", u"DniObez_ch222"},
    {-10001, u"О", 0xFFE0C1, true, u"Плат.отп.", u"PlatOtp_DniV"},
    {-20001, u"М", 0xFFBFFF, true, u"Отгл.на малко дете", u"BrDniDete"},
    {-20002, u"М", 0xFFBFFF, true, u"Дни в бащинство", u"Dni_Ba6t"},
    {-30001, u"Б", 0x2D2DFF, true, u"Болнични(р-л)", u"BolnDniRL"},
    {-30002, u"Б", 0x7171FF, true, u"Болнични", u"BolnDni"},
    {-30003, u"Б", 0x2D2DFF, false, u"Болнични-раждане(р-л)", u"Mai4_DniVRL"},
    {-30004, u"Б", 0x7171FF, false, u"Болнични-раждане", u"Mai4_DniV"},
    {-60001, u"С", 0x91C8C8, false, u"Самоотлъчка", u"BrDniNeplBezZov"},
    {-70001, u"Н", 0xD1D1D1, false, u"Непл.отп.", u"BrDniNepl"},
    {-70002, u"Н", 0xD1D1D1, true, u"Непл.отп.по желание на служ", u"BrDniNeplSluz"},
    {-70003, u"Н", 0xD1D1D1, true, u"Непл.отп.по чл.167а", u"Nepl_Ch167a"},
    {-70004, u"Н", 0x808000, true, u"Непл.отп.без тр.стаж", u"BrDniNeplBezStaj"},
    {-99998, u" ", 0xD2D2D2, false, u"Не работи тук", {}},
    {-99999, u"П", 0x77FFBB, false, u"Почивен и/или празничен ден", {}},
}};
