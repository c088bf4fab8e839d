#pragma once

#include <memory>

class IStartupProgress;
class TDataMod;
class TMainForm;

// The payroll program's shell: the program's process-wide services, its data module
// and its main window with the commands and panes of every forms library. main makes
// one right after the application object and wires it after the single-instance lock
// and the start-up window; a test makes one on a firm folder and wires it the same way.
// What it installs it removes again when it goes.
class TDolmShell
{
public:
    // Installs the windows the libraries below open through their interfaces: the
    // waiting, copy and please-wait windows, the dataset view and the log viewer.
    TDolmShell();
    ~TDolmShell();
    TDolmShell(const TDolmShell &) = delete;
    TDolmShell &operator=(const TDolmShell &) = delete;

    // The program's start: the cooperative mode and the regions, the printers and the
    // preview, the data module with the engine, the firm chooser and the month-data,
    // benefit and options windows; the data module's creation (the check of the tables
    // reports into Progress, when given); then the main window with its hint balloon,
    // the carry-over, every forms library's commands and the panes, shown. False when
    // the data module could not be created: the program ends without a window.
    bool Wire(IStartupProgress *progress);

    // After Wire: the data module and the main window.
    TDataMod &DataMod();
    TMainForm &MainForm();

private:
    struct Windows;
    struct Services;
    struct MainWindow;

    void wireCommands();
    void wirePanes();

    std::unique_ptr<Windows> m_windows;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<MainWindow> m_main;
};
