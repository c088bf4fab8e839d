#pragma once

#include <QString>

#include "Currency.h"

// The fixed names of the declaration files.
QString Empl2000FileName();
QString Nra62007FileName();
QString Utd2003FileName();

// The program's private temporary folder (TempFolder: owner-only, one per process,
// removed when the program exits), ending with "/".
QString TempDir();
// Creates a new, empty file "dlm*.tmp" in TempDir() with exclusive creation and
// returns its full name. Raises EQdException when no file can be created.
QString NewTempFileName();

// The amount with at most two decimals, trailing zeros dropped ("#######0.##"), and
// with exactly two ("#######0.00"). Rounded to cents half away from zero; "." is
// always the decimal separator and no thousands separator is written.
QString FormatSuma(Currency Amount);
QString FormatSuma2(Currency Amount);

// The version compiled into the program, "major.minor.release" with the release in
// two digits at least.
QString ProgramVersionText();
// The product title of the main window: "Велмора Тремина 2011 [<version>]".
const QString &ProductTitle();
// The footer of the reports: "Справката е генерирана от Велмора Тремина вер.<version>".
const QString &ReportFooter();
