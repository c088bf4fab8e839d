#pragma once

class Tpane_ExtVedom;

// Keeps the declaration-data pane current while it is visible (after the sheet
// opens and after every scroll): the shown year and month and the payroll rows of
// MainForm(), the fields of the year, the defaults of a shown row (ApplyExtVedomDefaults;
// none in a locked month, where no edit starts), the sex list and the foreigner's
// fields. A hidden pane is left as it is.
void RefreshExtVedomPane(Tpane_ExtVedom &Pane);
