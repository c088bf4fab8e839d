#pragma once

#include <QDate>

#include "DataSet.h"
#include "IMainFormView.h"

// The main window as a command sees it: the shown month, which it may switch, and
// the sheet of the month.
class ShownMonth final : public IMainFormView
{
public:
    int Year() const override { return month.year(); }
    int Month() const override { return month.month(); }
    QDate MonthDate() const override { return month; }
    void SetYear(int year) override { month = QDate(year, month.month(), 1); }
    void SetMonth(int number) override { month = QDate(month.year(), number, 1); }
    bool IsEditLocked() override { return false; }
    DataSet &VedomDataset() override { return sheet; }
    QDate month;
    DataSet sheet;
};
