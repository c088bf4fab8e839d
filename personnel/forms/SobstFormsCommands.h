#pragma once

class IMainWindowHost;

// Adds the rows that open the owners' editor on the shown month and its lock:
// "&Собственици..." of "&Опции за месеца" and "Опции за &собствениците" of the
// payroll grid's popup menu; each counts its use.
void AddSobstCommands(IMainWindowHost &host);
