#pragma once

class IMainWindowHost;

// The sick-leave certificate buttons of the information bar's page "Default": "Нов\r\n
// болничен лист", "Редактиране" and "Изтриване", each disabled in a locked month and
// checking the lock before it runs.
void AddBolnListCommands(IMainWindowHost &host);
