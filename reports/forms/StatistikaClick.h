#pragma once

// "Статистика за тримесечие": the quarter of the shown month is offered, then the
// chosen quarter's figures are shown in the preview. False when the chooser was
// cancelled.
bool StatistikaClick();
