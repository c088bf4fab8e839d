#pragma once

#include <QStringList>

#include "FolderDb.h"
#include "IDolmOperator.h"

class DataField;
class IPrintPreview;
class TDolmOperator;

// What the payroll sheet is printed with: the firm's database and engine, the
// firm's name and town for the header, the always-empty field that hidden columns
// read (the data module's NullFloatField, see VedomField) and the preview that shows
// the report. The references outlive the call.
struct TVedomostServices {
    FolderDb Db;
    TDolmOperator &Engine;
    IPrintPreview &Preview;
    TFirmCaptions Firm;
    const DataField &NullField;
};

// Prints the payroll sheet of a month in the preview (titled "Ведомост"). Variant 1
// is the full sheet, 2 the sheet for signatures, 3 the sheet for advances. SumRows
// orders the rows by category (and, in the full sheet, adds the category totals);
// ShowNulls shows the columns without values; VedSobst appends the self-insured
// part (when one is installed, see PrintSobstVedomost) and allows a month without
// employee rows. Options: "NoEGN" (no EGN column), "RowSpace" (an empty line after
// each row), "otdel=<ID>" (the rows of one department; 0 or anything not a number
// means all). Without rows the error "Няма данни за справката" is raised and
// nothing is shown.
void PrintVedomost(const TVedomostServices &Services, int Godina, int Mesec, int Variant, bool SumRows,
                   bool ShowNulls, bool VedSobst, const QStringList &Options);

// The department ID of the options ("otdel=<ID>"); 0 when absent or not a number.
int VedomostOtdel(const QStringList &Options);
