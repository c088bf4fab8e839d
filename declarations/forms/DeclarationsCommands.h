#pragma once

class IMainWindowHost;
struct TDeclRunState;

// Adds the main window's declaration commands: "Декларация &1 - \"Данни за
// осигуреното лице\"" in "&Опции за месеца" → "Съ&здаване на дискети за ФРЦ" and
// in the side bar's "Копиране" popup, each counted under its own item. The run state
// is the program's; it outlives the window.
void AddDeclarationsCommands(IMainWindowHost &host, TDeclRunState &State);

// Declaration 1 for the shown month through the declarations' frame: the program's
// generation, preview and copy, then the month's lock shown again.
bool N110Click(IMainWindowHost &host, TDeclRunState &State);
