#pragma once

class QWidget;

// "&Служебна бележка": the year (TIzborGodinaForm), the person among the year's
// employee rows, then the employee's annual income certificate in the browser.
// False when a chooser was cancelled or the year has no employee rows.
bool SluzBelClick(int DefaultYear, QWidget *Parent);
