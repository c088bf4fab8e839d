#pragma once

class IMainWindowHost;
struct TDeclRunState;

// Adds the main window's declaration commands: "Декларация &1 - \"Данни за
// осигуреното лице\"" in "&Опции за месеца" → "Съ&здаване на дискети за ФРЦ" and
// in the side bar's "Копиране" popup, each counted under its own item; the papers of
// a delivery in "&Справки". The run state
// is the program's; it outlives the window.
void AddDeclarationsCommands(IMainWindowHost &host, TDeclRunState &State);

// "П&риемнопредавателен протокол (Придружително писмо)": the month (the shown one
// offered), the persons, then the paper of that month. It counts whatever the clerk
// chose.
bool N48Click(IMainWindowHost &host, TDeclRunState &State);
// "Пълномощно за подаване данни": the firm's power of attorney.
bool N89Click();

// Declaration 1 for the shown month through the declarations' frame: the program's
// generation, preview and copy, then the month's lock shown again.
bool N110Click(IMainWindowHost &host, TDeclRunState &State);
