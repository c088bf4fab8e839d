/*
 * Converts the carry-over settings to the dialog's texts and back. PrehvurlInputOf fills the
 * fields; CheckPrehvurlInput parses them into local dates, runs its checks in a fixed order and
 * writes the settings only after the last one. CopyWayItem and CopyWayOfItem translate between the
 * stored way of copying and its position in the dialog.
 */
#include "PrehvurlInput.h"

#include "EQdException.h"

namespace {

bool numberIn(const QString &text, int low, int high, int &value)
{
    bool ok = false;
    // Spaces around the number are accepted. Text that is not a whole number clears ok, so it is
    // refused whatever the range.
    value = text.trimmed().toInt(&ok);
    return ok && value >= low && value <= high;
}

bool monthOf(const QString &month, const QString &year, QDate &date)
{
    int m = 0, y = 0;
    if (!numberIn(year, 1900, 2100, y) || !numberIn(month, 1, 12, m))
        return false;
    // Day 1 for every month lets the checks compare months as plain dates.
    date = QDate(y, m, 1);
    return true;
}

} // namespace

int CopyWayItem(int CopyWay)
{
    switch (CopyWay) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    }
    throw EQdException(QStringLiteral("TPrehvurlForm.SetCopyWay: Not implemented"));
}

int CopyWayOfItem(int Item)
{
    // The same exchange of 2 and 3 undoes CopyWayItem, so a change to one switch needs its mirror
    // in the other.
    switch (Item) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    }
    throw EQdException(QStringLiteral("TPrehvurlForm.SetCopyWay: Not implemented"));
}

bool IsMonthText(const QString &Text)
{
    int value = 0;
    return numberIn(Text, 1, 12, value);
}

bool IsYearText(const QString &Text)
{
    int value = 0;
    return numberIn(Text, 1900, 2100, value);
}

TPrehvurlInput PrehvurlInputOf(const TPrehvurlSettings &Settings)
{
    TPrehvurlInput input;
    const auto show = [](const QDate &date, QString &month, QString &year) {
        if (date.isValid()) {
            month = QString::number(date.month());
            year = QString::number(date.year());
        }
    };
    show(Settings.FromMesec, input.FromMesec, input.FromGodina);
    show(Settings.ToMesecBeg, input.ToMesecBeg, input.ToGodinaBeg);
    show(Settings.ToMesecEnd, input.ToMesecEnd, input.ToGodinaEnd);
    input.CopyWayItem = CopyWayItem(Settings.CopyWay);
    input.CopySluz = Settings.CopySluz;
    input.CopySobst = Settings.CopySobst;
    input.EGN = Settings.EGN;
    return input;
}

TPrehvurlCheck CheckPrehvurlInput(const TPrehvurlInput &Input, TPrehvurlSettings &Settings)
{
    const QString badMonth = QStringLiteral("Въведете коректна година и месец");
    QDate from, beg, end;
    if (!monthOf(Input.FromMesec, Input.FromGodina, from))
        return {badMonth, QStringLiteral("edt_FromMesec")};
    if (!monthOf(Input.ToMesecBeg, Input.ToGodinaBeg, beg))
        return {badMonth, QStringLiteral("edt_ToMesec_Beg")};
    if (!monthOf(Input.ToMesecEnd, Input.ToGodinaEnd, end))
        return {badMonth, QStringLiteral("edt_ToMesec_End")};
    // Equal months pass, which makes a single target month a valid range.
    if (beg > end)
        return {QStringLiteral("Началната дата е късно от крайната дата"), QStringLiteral("edt_ToMesec_Beg")};
    // Both ends belong to the range: with targets 1/2011 to 5/2011, a source of 5/2011 is refused
    // and 12/2010 passes.
    if (from >= beg && from <= end)
        return {QStringLiteral("Опитвате се да прехвърлите данните към месеца, от който ги взимате"),
                QStringLiteral("edt_FromMesec")};
    if (!Input.CopySluz && !Input.CopySobst)
        return {QStringLiteral("Задайте да се копират служителите и/или собственика"), QStringLiteral("cb_CopySluz")};
    // Converted before the first assignment because it throws for an unknown item; the settings
    // are then still untouched.
    const int copyWay = CopyWayOfItem(Input.CopyWayItem);
    Settings.FromMesec = from;
    Settings.ToMesecBeg = beg;
    Settings.ToMesecEnd = end;
    Settings.EGN = Input.EGN.trimmed();
    Settings.CopySluz = Input.CopySluz;
    Settings.CopySobst = Input.CopySobst;
    Settings.CopyWay = copyWay;
    return {};
}
