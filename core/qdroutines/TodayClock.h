#pragma once

#include <functional>

#include <QDate>

// "Today" as a service: a window that counts from the current day (the month it opens
// on, the birthdays of the next days) takes one, so that a test can fix the day.
using TTodayClock = std::function<QDate()>;

// The system's date: the clock the program installs.
QDate SystemToday();
