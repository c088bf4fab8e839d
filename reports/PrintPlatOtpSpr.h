#pragma once

struct TVedomostServices;

// Prints the used paid leave (Neplateni false) or unpaid leave (true) of the year's
// employees in the preview, titled as its header.
void PrintPlatOtpSpr(const TVedomostServices &Services, int Godina, bool Neplateni);

// Prints the month's deductions by kind in the preview, titled "Удръжки по видове".
// Gives true.
bool PrintUdrujSpr(const TVedomostServices &Services, int Godina, int Mesec);
