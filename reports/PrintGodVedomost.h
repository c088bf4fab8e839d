#pragma once

#include <QString>

struct TVedomostServices;

// Prints the annual payroll sheet of the year in the preview (titled "Годишна
// ведомост"): every employee's rows, or the rows of the person of the EGN when it is
// not empty. Without rows the information "Няма данни за справката." is shown and
// nothing else.
void PrintGodVedomost(const TVedomostServices &Services, int Godina, const QString &EGN = QString());
