/*
 * Runs the comparison report for the month shown in the main form, passed under currMonth in a
 * parameter hash.
 */
#include "CompareClick.h"

#include "IMainFormView.h"
#include "TCompareSpr.h"
#include "TDataMod.h"
#include "TQdVariantHash.h"

bool CompareClick()
{
    TDataMod &data = DataMod();
    TQdVariantHash params(1024);
    params.SetDate(QStringLiteral("currMonth"), MainForm().MonthDate());
    TCompareSpr report(data.Db(), {data.FirmName(), data.FirmTown()});
    report.Execute(&params);
    return true;
}
