#pragma once

class IMainWindowHost;

// The grid menu's "&Назначаване, освобождаване, уведомления": the appointment dialog
// on the sheet's current row.
void AddPrenaznCommands(IMainWindowHost &host);
