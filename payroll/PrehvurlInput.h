#pragma once

#include <QString>

#include "IMonthCarryOver.h"

// What the clerk typed and chose in the carry-over dialog, as texts, and its checks.
struct TPrehvurlInput {
    QString FromMesec, FromGodina;
    QString ToMesecBeg, ToGodinaBeg;
    QString ToMesecEnd, ToGodinaEnd;
    // The item of "Начин:", in the dialog's order.
    int CopyWayItem = 0;
    bool CopySluz = true;
    bool CopySobst = true;
    QString EGN;
};

// The first failed check: the warning and the object name of the control to focus.
struct TPrehvurlCheck {
    QString Message;
    QString Control;
    bool ok() const { return Message.isEmpty(); }
};

// The item of "Начин:" showing a CopyWay (0 → 0, 1 → 1, 2 → 3, 3 → 2) and back;
// any other value raises "TPrehvurlForm.SetCopyWay: Not implemented".
int CopyWayItem(int CopyWay);
int CopyWayOfItem(int Item);

// A month number 1..12, resp. a year 1900..2100, as typed.
bool IsMonthText(const QString &Text);
bool IsYearText(const QString &Text);

// The dialog's fields from the settings: each month as its number and year, empty
// for an empty month.
TPrehvurlInput PrehvurlInputOf(const TPrehvurlSettings &Settings);

// The checks of "Копирай" in their order; when all pass, the settings take the
// months (first days), the trimmed EGN, the flags and the CopyWay, and the result
// is ok. Otherwise the settings are left as they were.
TPrehvurlCheck CheckPrehvurlInput(const TPrehvurlInput &Input, TPrehvurlSettings &Settings);
