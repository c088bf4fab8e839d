#pragma once

// The main window's commands of the month's and the year's text reports. Each opens
// its dialog preset from the shown month and, on "Добре", prints its report in the
// data module's preview on its folder and engine. True: the command ran (also when
// the dialog was cancelled).

// "Суми по видове &плащане": also switches the main window to the chosen month.
bool AHMMenuItem8Click();
// "&Удостоверение за осигурителен доход".
bool N88Click();
// "Използвани платени отпуски" and "Използвани неплатени отпуски".
bool N92Click();
bool N109Click();
// "Удръжки по видове", through the period chooser of the payroll months.
bool N114Click();
// "Г&одишна ведомост".
bool AHMMenuItem16Click();
