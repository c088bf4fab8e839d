#pragma once

class IMainWindowHost;

// Adds "Присъствени форми" of "&Опции за месеца" (the month's attendance table on
// the current person) with the top panel's button of the same name, and hands the
// main window the attendance form its checks before a declaration build.
void AddPrisCommands(IMainWindowHost &host);
