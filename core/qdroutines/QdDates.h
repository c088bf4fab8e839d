#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

// Dates are QDate values. The empty date is day 0 of the serial day count below,
// 30.12.1899; a null QDate counts as empty as well.

QDate EmptyDate();
bool IsEmptyDate(const QDate &date);

// Serial form (days since 30.12.1899, time of day in the fraction) for the file
// formats that need it.
double DateToSerial(const QDate &date);
QDate SerialToDate(double serial);
double DateTimeToSerial(const QDateTime &dateTime);
QDateTime SerialToDateTime(double serial);

QString DateToTextSep(QChar separator, const QDate &date);
QString TimeToTextHhNn(const QTime &time);
QString TimeToTextHhNn(const QDateTime &dateTime);
QString LongDateText(const QDate &date);
QString DateTextToYyMmDd(const QString &text);
QString DateToYyMmDd(const QDate &date);
void ParseDateText(const QString &text, int &day, int &month, int &year);
// The empty date for a blank text; the default for a text that is no valid date.
QDate TextToDateDef(const QString &text, const QDate &defaultDate);
bool IsPlausibleDate(const QDate &date);
int DaysInMonthOf(const QDate &date);
QDate FirstDayOfMonth(const QDate &date);
QDate LastDayOfMonth(const QDate &date);
int YearOfDate(const QDate &date);
int MonthOfDate(const QDate &date);
int DayOfDate(const QDate &date);
bool IsInMonth(int year, int month, const QDate &date);
bool SameMonthAs(const QDate &a, const QDate &b);
QDate AddYears(const QDate &date, int years);
int WholeYearsBetween(const QDate &earlier, const QDate &later);
unsigned short MonthsAndDaysBetween(const QDate &first, const QDate &second);
// The birth date encoded in an EGN; raises "Невалидно ЕГН: " + the EGN.
QDate EgnBirthDate(const QString &egn);
