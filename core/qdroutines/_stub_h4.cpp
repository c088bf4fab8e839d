// Temporary stand-ins until the date routines land (removed before the final commit).
#include "QdDates.h"
QString DateToTextSep(QChar separator, const QDate &date)
{
    return date.toString(QStringLiteral("dd") + separator + QStringLiteral("MM") + separator + QStringLiteral("yyyy"));
}
QString TimeToTextHhNn(const QTime &time) { return time.toString(QStringLiteral("hh:mm")); }
QString TimeToTextHhNn(const QDateTime &dt) { return TimeToTextHhNn(dt.time()); }
