#pragma once

#include <QDate>
#include <QString>

class DataSet;

// What a carry-over of payroll rows between months is asked to do. A new value
// copies both kinds of rows and leaves everything else empty.
struct TPrehvurlSettings {
    // The month copied from and the months copied to (first days).
    QDate FromMesec;
    QDate ToMesecBeg;
    QDate ToMesecEnd;
    // The children table and the payroll sheet the rows are written through (not
    // owned); the sheet's checks and computation run for every row posted. Without
    // them the run opens its own.
    DataSet *DecaTable = nullptr;
    DataSet *VedomDataset = nullptr;
    // How a person already present in a target month is settled: 0 ask, 1 always
    // overwrite, 2 never overwrite, 3 delete everything in the target months first.
    int CopyWay = 0;
    // Copy the employees, resp. the self-insured owners.
    bool CopySluz = true;
    bool CopySobst = true;
    // When not empty, only this person's rows are copied.
    QString EGN;
};

// Copies the rows of one month into others. The main window runs it when an empty
// month is opened and from its menu; the program installs the implementation.
struct IMonthCarryOver {
    virtual ~IMonthCarryOver() = default;
    // Runs the carry-over; true when at least one row was copied.
    virtual bool Execute(const TPrehvurlSettings &Settings) = 0;
    // The dialog filled from the settings: 1 when the clerk confirmed it (the
    // settings then hold the values entered), 2 when cancelled (nothing changes).
    virtual int ExecuteDialog(TPrehvurlSettings &Settings) = 0;
    // For the menu command, after the dialog was confirmed: when a month of the
    // target range is locked, the warning "Месец <m>/<yyyy> е заключен и промените са
    // забранени!" for the first of them and true; the command then runs nothing.
    virtual bool TargetLocked(const TPrehvurlSettings &Settings) = 0;
};
