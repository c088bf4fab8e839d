#pragma once

class IMainWindowHost;

// Adds the main menu's rows whose windows live in this library: the benefit kinds
// ("Видове &обезщетения") and the deduction kinds ("Видове &удръжки") of "&Настройки".
void AddBenefitsFormsCommands(IMainWindowHost &host);
