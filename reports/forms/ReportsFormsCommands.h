#pragma once

class IMainWindowHost;

// Adds the main menu's rows whose windows live in this library: "&Ведомост за
// трудови договори" of "&Справки"; and the top panel's button "Сравняване с миналия
// месец (тестова версия)".
void AddReportsFormsCommands(IMainWindowHost &host);
