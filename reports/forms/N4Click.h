#pragma once

// The main window's command "&Ведомост за трудови договори": the dialog of the
// payroll sheet preset with the shown month, then on "Добре" the sheet of the chosen
// period, variant, options and department in the data module's preview, on its
// folder and engine. True: the command ran (also when the dialog was cancelled).
bool N4Click();
