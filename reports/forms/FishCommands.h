#pragma once

class IMainWindowHost;
class QWidget;

// The main window's command "&Фиш": the payslip dialog preset with the shown month,
// then on "Покажи" the payslips it asks for in the data module's preview. True: the
// command ran (also when the dialog was cancelled).
bool N9Click(QWidget *parent);

// The grid menu's command "&Фиш": the payslip of the sheet's current row for the
// shown month, with the employer's part and without the EGN line. False, doing
// nothing, while the sheet has no rows.
bool N50Click(IMainWindowHost &host);

// Adds the payslip rows of the main menu: "&Фиш" of "&Справки", the grid menu's
// "&Фиш" and the button "Фиш" of the page "Default", which runs the grid menu's row.
void AddFishCommands(IMainWindowHost &host);
