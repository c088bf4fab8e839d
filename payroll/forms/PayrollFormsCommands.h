#pragma once

class IMainWindowHost;

// Adds the main menu's rows whose windows live in this library: "Годишно &изравняване"
// of "&Опции за месеца".
void AddPayrollFormsCommands(IMainWindowHost &host);
