#pragma once

#include <QDate>

class DataSet;

// What a carry-over of payroll rows between months is asked to do.
struct TPrehvurlSettings {
    // The month copied from and the months copied to (first days).
    QDate FromMesec;
    QDate ToMesecBeg;
    QDate ToMesecEnd;
    // The children table and the payroll sheet the rows are written through (not
    // owned); the sheet's checks and computation run for every row posted.
    DataSet *DecaTable = nullptr;
    DataSet *VedomDataset = nullptr;
    // 2: persons already present in the target month are never overwritten.
    int CopyWay = 2;
    // Copy the employees, resp. the self-insured owners.
    bool CopySluz = false;
    bool CopySobst = false;
};

// Copies the rows of one month into others. The main window runs it when an empty
// month is opened; the program installs the implementation.
struct IMonthCarryOver {
    virtual ~IMonthCarryOver() = default;
    virtual void Execute(const TPrehvurlSettings &Settings) = 0;
};
