/*
 * Generates a month's declaration records from two sources, payroll rows and civil contracts. It
 * first gathers the month's figures into one structure, then counts the rows and lets the store
 * decide whether the existing records stay. If they are to be replaced, both sources feed the same
 * sink inside one Replace call while a progress window follows. Failures gathered by the store are
 * shown at the end.
 */
#include "GenerateDekl1.h"

#include <memory>
#include <unordered_map>

#include "ContributionRates.h"
#include "Dekl1ContractReader.h"
#include "Dekl1PayrollReader.h"
#include "IWaitingForm.h"
#include "MessageSink.h"
#include "RebuildDiskTable.h"
#include "StatutoryFigures.h"
#include "TDekl1Store.h"
#include "TDolmOperator.h"
#include "TMesecInfo.h"
#include "TRecalcLookups.h"

namespace {

// The numbering of the main economic activities changed in 2005: a first generation
// of January 2005 reminds the clerk to check the firm's activity.
void WarnOfActivityNumbers2005(int Year, int Month)
{
    if (Year == 2005 && Month == 1)
        MessageDlg(QStringLiteral("Поредните номера на основните икономически дейности за 2005 година\n\r"
                                  "са с променено значение.Най-вероятно номерът на икон.дейност за Вашата "
                                  "фирма\n\rне е верен.Можете да го смените от \"Настройки > Данни за "
                                  "фирмата\""),
                   TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
}

} // namespace

void GenerateDekl1(TDolmOperator &Operator, int Year, int Month, bool Force)
{
    // Comes before the store is opened, so that the count and the replacement below work on the
    // rebuilt table.
    RebuildDiskTable(Operator.Db().folder());
    // Categories, month records and day bits are read once for the generation.
    const TRecalcLookups run(Operator);

    TMesecInfo mesec;
    Operator.GetMesecInfo(Year, Month, mesec);
    TDekl1Month month;
    month.Year = Year;
    month.Month = Month;
    month.MonthDays = mesec.BrDni;
    month.WorkDays = mesec.RabDniBits;
    month.FirmaBulstat = Operator.GetFirmaBulstat();
    month.OsigKasa = Operator.IsOsigKasa();
    month.MinInsurable = MinInsurableIncome(Year, Statutory::Insured::SelfInsured);
    month.MaxInsurable = MaxInsurableIncome(Year);
    month.ZovNeplBase = Operator.ZovNeplBase(Year, mesec);
    const QString nkid = Operator.GetFirmaNKID2008(qint16(Year));
    // The map is shared so that copies of the function use one cache. The code alone is a
    // sufficient key because year, month and activity are fixed by the capture; each rate is
    // looked up once, on first use.
    auto rates = std::make_shared<std::unordered_map<TRateCode, TRate>>();
    month.Rate = [rates, Year, Month, nkid](TRateCode code) {
        auto found = rates->find(code);
        if (found == rates->end())
            found = rates->emplace(code, ContributionRate(code, Year, Month, nkid)).first;
        return found->second;
    };

    TDekl1PayrollReader payroll(Operator, Year, Month, month.OsigKasa);
    const std::vector<TDekl1ContractMonth> contracts = ReadDekl1ContractMonths(Operator.Db(), Year, Month);
    // This sum serves twice: it is compared with the existing count, and it sets the length of the
    // progress bar.
    const int rows = payroll.Count() + int(contracts.size());
    TDekl1Store store(Operator.Db(), Year, Month);
    const int existing = store.ExistingCount();
    // No existing records means a first generation, so the reminder is not repeated on later runs
    // once records are stored.
    if (existing == 0)
        WarnOfActivityNumbers2005(Year, Month);
    // Returning here, before Replace, is what leaves the month's records untouched.
    if (TDekl1Store::KeepsExisting(existing, rows, Force))
        return;

    {
        // The inner block destroys the progress window before a warning can open; an exception
        // closes it too.
        const std::unique_ptr<IWaitingForm> progress =
            CreateWaitingForm(QStringLiteral("Генериране..."), true, true, rows);
        progress->Show();
        const TDekl1RowBuilder builder(month);
        store.Replace([&](const TDekl1Sink &sink) {
            payroll.ForEach([&](const TDekl1PayrollRow &row) {
                progress->SetStatus(row.Ime);
                builder.Store(row, sink);
                progress->StepBy(1);
            });
            // The contract records are all built before the first goes to the sink, and they
            // follow the payroll records.
            const std::vector<TDiskRecord> records =
                BuildDekl1ContractRecords(Operator, month, contracts, [&](const QString &name) {
                    progress->SetStatus(name);
                    progress->StepBy(1);
                });
            for (const TDiskRecord &record : records)
                sink(record);
        });
    }
    // Read only after Replace, which is when the failures have been gathered.
    const QString failures = Dekl1FailuresText(store.Failures());
    if (!failures.isEmpty())
        MessageDlg(failures, TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
}
