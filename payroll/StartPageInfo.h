#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class FolderDb;

// The figures of the start page of a firm data folder. A null date means that no
// month has been entered.
struct TStartPageInfo {
    // The latest month of the payroll rows and of the civil contracts.
    QDate LastMonth;
    QDate LastMonthGrDog;
    // The rows of LastMonth: employees (Vid other than 1) and self-insured owners
    // (Vid 1); both 0 without a last month.
    int Employees = 0;
    int Owners = 0;
    // The birthday lines (BirthdayLines) of LastMonth, else of LastMonthGrDog.
    QStringList Birthdays;
};

// Reads the start page's figures; Today is the day the birthdays are counted from.
TStartPageInfo ReadStartPageInfo(const FolderDb &Db, const QDate &Today);

// The persons of the payroll rows of Month (owners included) whose birthday falls
// within the three days after Today (Today included): the birthday's next
// occurrence on or after Today, this year or the next, counts, and a 29 February
// birthday counts only in a year that has that day. A person with several rows is
// listed once (by EGN); a row whose birth date cannot be made (an EGN that encodes
// no date, a foreigner without a birth date) is skipped. One line each, sorted by
// the date: "Днес <name> има рожден ден!", "Утре <name> има рожден ден!" or
// "<name> има рожден ден на dd.mm.yyyyг.". Empty for a null Month.
QStringList BirthdayLines(const FolderDb &Db, const QDate &Month, const QDate &Today);

// A month as "<month>/<year>" ("3/2011"), or "няма" for a null date.
QString StartPageMonthText(const QDate &Month);
