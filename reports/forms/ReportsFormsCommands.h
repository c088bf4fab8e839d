#pragma once

class IMainWindowHost;

// Adds the main menu's rows whose windows live in this library: "&Ведомост за
// трудови договори" and "&Фиш" of "&Справки", the grid menu's "&Фиш" and its
// button on the page "Default".
void AddReportsFormsCommands(IMainWindowHost &host);
