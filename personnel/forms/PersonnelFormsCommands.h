#pragma once

class IMainWindowHost;

// Adds the main menu's rows whose windows live in this library: the civil contracts
// ("... на &граждански договори" of "&Въвеждане", also opened from the start page's
// latest contract month) and the classifiers of "&Справки" ("&Национален
// класификатор на професиите 2011", "НКИД 2008"); the sick-leave certificate buttons of
// the information bar's page "Default"; the grid menu's appointment dialog.
void AddPersonnelFormsCommands(IMainWindowHost &host);
