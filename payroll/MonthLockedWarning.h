#pragma once

class QDate;

// "Месец <m>/<yyyy> е заключен и промените са забранени!" (the month number without
// a leading zero), shown by the commands that refuse to write into a locked month.
void ShowMonthLockedWarning(const QDate &Month);
