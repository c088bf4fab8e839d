#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

#include "TUv62Info.h"

// What the dialog of the notification file lists for a month.

// The window of a month: from its first day minus 7 days to that day plus one
// calendar month (the same day, the month's last day when it has none) plus 12 days,
// both ends included.
struct TUv62Window {
    QDate Start;
    QDate End;
};
TUv62Window Uv62ListingWindow(const QDate &Month);

// The condition on dolmUv62 of the listing and its bound values: the notifications
// whose DogDate or DateEnd lies in the window, or that are not marked sent (false or
// null). Listed in the table's order (ID).
QString Uv62ListingCondition();
QVariantList Uv62ListingParams(const TUv62Window &Window);

// The text of a notification's line: its kind, its number, the date of the end or
// the conclusion, the personal number and the names.
QString Uv62ListingLine(const TUv62Info &Info);
