#pragma once

#include "FolderDb.h"
#include "IDolmOperator.h"

class IPrintPreview;
class TDolmOperator;

// What the quarterly statistics are printed with: the firm's database and engine,
// the preview and the firm's name and town for the header. The references outlive
// the call.
struct TQuarterStatServices {
    FolderDb Db;
    TDolmOperator &Engine;
    IPrintPreview &Preview;
    TFirmCaptions Firm;
};

// Reads the quarter (ReadQuarterStat) and shows its figures in the preview, titled
// "Статистика за тримесечие". A quarter without payroll or contract rows raises
// "Няма данни за справката" and shows nothing.
void PrintQuarterStat(const TQuarterStatServices &Services, int Godina, int Trimes);
