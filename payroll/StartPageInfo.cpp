#include "StartPageInfo.h"

#include <algorithm>
#include <vector>

#include <QSet>
#include <QVariant>

#include "DataSet.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "MonthKey.h"
#include "QdDates.h"
#include "TDolmOperator.h"

namespace {

constexpr int s_ownerVid = 1;
constexpr int s_birthdayDaysAhead = 3;

// The month of a "max(godina_mesec)" result; null for none. The payroll table's
// special rows carry the empty date, which is no month either.
QDate monthOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QDate();
    const QDate month = QDate::fromString(value.toString().left(10), Qt::ISODate);
    return IsEmptyDate(month) ? QDate() : month;
}

// The rows of the month whose Vid is (Owners) or is not (not Owners) the owners'.
int countOf(const FolderDb &Db, const QDate &Month, bool Owners)
{
    if (!Month.isValid())
        return 0;
    const QString sql = Owners ? QStringLiteral("select count(*) cnt from dolmVedom where vid=? and Godina_mesec=?")
                               : QStringLiteral("select count(*) cnt from dolmVedom where vid<>? and Godina_mesec=?");
    return Db.scalar(sql, {s_ownerVid, MonthKey(Month)}).toInt();
}

// The next occurrence of the birthday on or after Today, in this year or the next;
// null when there is none (29 February in a year without it).
QDate nextBirthday(const QDate &Birth, const QDate &Today)
{
    for (int year = Today.year(); year <= Today.year() + 1; ++year) {
        const QDate date(year, Birth.month(), Birth.day());
        if (date.isValid() && date >= Today)
            return date;
    }
    return QDate();
}

struct TBirthday {
    QDate Date;
    QString Name;
};

QString birthdayLine(const TBirthday &Entry, const QDate &Today)
{
    const qint64 days = Today.daysTo(Entry.Date);
    if (days == 0)
        return QStringLiteral("Днес ") + Entry.Name + QStringLiteral(" има рожден ден!");
    if (days == 1)
        return QStringLiteral("Утре ") + Entry.Name + QStringLiteral(" има рожден ден!");
    return Entry.Name + QStringLiteral(" има рожден ден на ") + Entry.Date.toString(QStringLiteral("dd.MM.yyyy"))
           + QStringLiteral("г.");
}

} // namespace

QStringList BirthdayLines(const FolderDb &Db, const QDate &Month, const QDate &Today)
{
    if (!Month.isValid())
        return {};
    DataSet rows(Db);
    rows.setSql(QStringLiteral("select ime, egn, Ln4_IsLn4, LN4_DataRazdane, dlujnost from dolmVedom "
                               "where Godina_mesec=?"),
                {MonthKey(Month)});
    rows.open();
    // The birth date is the payroll engine's rule; it reads nothing but the row.
    TDolmOperator op(Db);
    std::vector<TBirthday> found;
    QSet<QString> persons;
    for (rows.first(); !rows.eof(); rows.next()) {
        QDate birth;
        try {
            birth = op.GetBirthDate(rows);
        } catch (const EQdException &) {
            continue;
        }
        if (!birth.isValid() || IsEmptyDate(birth))
            continue;
        const QDate next = nextBirthday(birth, Today);
        if (!next.isValid() || Today.daysTo(next) > s_birthdayDaysAhead)
            continue;
        const QString egn = rows.fieldByName(QStringLiteral("egn")).asString().trimmed();
        const QString name = rows.fieldByName(QStringLiteral("ime")).asString();
        const QString person = egn.isEmpty() ? QStringLiteral("*") + name : egn;
        if (persons.contains(person))
            continue;
        persons.insert(person);
        found.push_back({next, name});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const TBirthday &a, const TBirthday &b) { return a.Date < b.Date; });
    QStringList lines;
    for (const TBirthday &entry : found)
        lines << birthdayLine(entry, Today);
    return lines;
}

TStartPageInfo ReadStartPageInfo(const FolderDb &Db, const QDate &Today)
{
    TStartPageInfo info;
    info.LastMonth = monthOf(Db.scalar(QStringLiteral("select max(godina_mesec) mmx from dolmVedom")));
    info.LastMonthGrDog = monthOf(Db.scalar(QStringLiteral("select max(godina_mesec) mmx from dolmGD")));
    info.Employees = countOf(Db, info.LastMonth, false);
    info.Owners = countOf(Db, info.LastMonth, true);
    const QDate month = info.LastMonth.isValid() ? info.LastMonth : info.LastMonthGrDog;
    info.Birthdays = BirthdayLines(Db, month, Today);
    return info;
}

QString StartPageMonthText(const QDate &Month)
{
    if (!Month.isValid())
        return QStringLiteral("няма");
    return QString::asprintf("%d/%d", Month.month(), Month.year());
}
