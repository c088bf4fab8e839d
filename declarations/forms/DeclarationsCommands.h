#pragma once

class IMainWindowHost;
struct TDeclRunState;

// Adds the main window's declaration commands: "Декларация &1 - \"Данни за
// осигуреното лице\"" and "Декларация &6 - \"Данни за дължими вноски по чл.42 от
// ЗДДФЛ\"" in "&Опции за месеца" → "Съ&здаване на дискети за ФРЦ" and in the side
// bar's "Копиране" popup, each counted under its own item, and under "&Справки" the
// owners' annual declaration 6 and the papers of a delivery. The run state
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

// Declaration 6 for the shown month through the declarations' frame, without the
// month's lock.
bool N2381Click(IMainWindowHost &host, TDeclRunState &State);

// The annual declaration 6 of a self-insured owner: the chooser, then the flow; no
// check of the shown month and no lock.
bool Dekl6SamoosigClick(IMainWindowHost &host, TDeclRunState &State);
