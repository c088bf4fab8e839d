#include "GenerateDekl1.h"

#include "Dekl1ContractReader.h"
#include "TDekl1Store.h"
#include "TDolmOperator.h"
#include "TMesecInfo.h"
#include "ContributionRates.h"

void GenerateDekl1(TDolmOperator &Operator, int Year, int Month, bool Force)
{
    TMesecInfo mesec;
    Operator.GetMesecInfo(Year, Month, mesec);
    TDekl1Month month;
    month.Year = Year;
    month.Month = Month;
    month.MonthDays = mesec.BrDni;
    month.WorkDays = mesec.RabDniBits;
    month.FirmaBulstat = Operator.GetFirmaBulstat();
    month.Rate = [&](TRateCode code) { return ContributionRate(code, Year, Month, Operator.GetFirmaNKID2008(Year)); };
    const std::vector<TDekl1ContractMonth> rows = ReadDekl1ContractMonths(Operator.Db(), Year, Month);
    TDekl1Store store(Operator.Db(), Year, Month);
    if (TDekl1Store::KeepsExisting(store.ExistingCount(), int(rows.size()), Force))
        return;
    store.Replace([&](const TDekl1Sink &sink) {
        for (const TDiskRecord &record : BuildDekl1ContractRecords(Operator, month, rows, {}))
            sink(record);
    });
}
