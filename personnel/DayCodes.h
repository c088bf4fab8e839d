#pragma once

#include <cstdint>

#include <QString>

// The grid colour of a day code (a Windows colour value, 0x00BBGGRR): that of the
// first row of the day-code table with the code; white when none has it.
std::uint32_t DayCodeColor(std::int32_t Code);
// The letter of a day code: that of the first row of the day-code table with the
// code; empty when none has it.
QString DayCodeLetter(std::int32_t Code);
