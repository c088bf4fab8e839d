/*
 * Offers the shown month's quarter and prints the one chosen.
 */
#include "StatistikaClick.h"

#include "DataModOperator.h"
#include "IMainFormView.h"
#include "PrintQuarterStat.h"
#include "TChooseQuarterForm.h"
#include "TDataMod.h"

bool StatistikaClick()
{
    int year = MainForm().Year();
    // Integer division groups the months by three: month 5 gives 4 / 3 + 1 = 2, month 12 gives 4.
    int quarter = (MainForm().Month() - 1) / 3 + 1;
    if (!TChooseQuarterForm::ChooseQuarter(nullptr, year, quarter))
        return false;
    TDataMod &data = DataMod();
    PrintQuarterStat({data.Db(), Operator(), data.prw1(), {data.FirmName(), data.FirmTown()}}, year, quarter);
    return true;
}
