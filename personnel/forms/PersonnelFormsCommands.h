#pragma once

class IMainWindowHost;

// Adds the main menu's rows whose windows live in this library: the civil contracts
// ("... на &граждански договори" of "&Въвеждане", also opened from the start page's
// latest contract month) and the classifiers of "&Справки" ("&Национален
// класификатор на професиите 2011", "НКИД 2008"), the rows of the firm's lists
// (AddPersonnelListsCommands), the firm's rows of "&Настройки" (AddFirmFormsCommands),
// the owners' editor (AddSobstCommands), the rows of the month's dialogs and of the
// sheet's row dialogs (AddMonthDialogsCommands), the sick-leave certificate buttons of
// the information bar's page "Default" and the grid menu's appointment dialog.
void AddPersonnelFormsCommands(IMainWindowHost &host);
