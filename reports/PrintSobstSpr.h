#pragma once

#include <QDate>

struct TVedomostServices;

// Prints the month's obligations by payment type in the preview (titled "Суми по
// видове плащане"), after building them for the scope: with Split the self-insured
// owners and the employees in two sections. Options are the parts of the build (1
// payroll rows, 2 benefit lines, 4 civil contracts); CapDate is handed to the build
// (a null date is none); Otdel is a department's ID, 0 for all. The hourglass shows
// until the report is handed over.
void PrintSobstSpr(const TVedomostServices &Services, int Godina, int Mesec, bool Split, const QDate &CapDate,
                   int Options, int Otdel);
