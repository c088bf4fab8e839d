#pragma once

class IMainWindowHost;

// Adds the main menu's rows whose windows live in this library: "&Ведомост за
// трудови договори" of "&Справки".
void AddReportsFormsCommands(IMainWindowHost &host);
