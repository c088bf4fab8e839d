/*
 * Builds the civil-contract reports from two sources: the row of a contract list and choices made
 * from the main menu. HTML documents take one path: the caller fills a parameter hash with the
 * keys its report needs, and show hands it to THtmlSpr with a factory for the report type. The
 * month's payroll sheet does not use that path and goes straight to PrintVedomGD.
 */
#include "GDReportCommands.h"

#include "DataModOperator.h"
#include "DataSet.h"
#include "IMainWindowHost.h"
#include "PrintVedomGD.h"
#include "TChoosePeriodGDForm.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TGDGodSluzBelSpr.h"
#include "TGDSluzBelSpr.h"
#include "TIzborGodinaForm.h"
#include "TIzborIzpForm.h"
#include "TIzpulnitel.h"
#include "TQdVariantHash.h"
#include "TSprGD.h"
#include "TSprGDSmetka.h"

namespace {

// Asks the data module at the moment a report is created, so a report gets the firm name and town
// held then, not those at start-up.
TGDSprServices services()
{
    TDataMod &data = DataMod();
    return {data.Db(), Operator(), {data.FirmName(), data.FirmTown()}};
}

// TReport must be constructible from TGDSprServices. The hash is lent by address and stays the
// caller's local variable, so it has to live until ShowSpr returns.
template <class TReport>
void show(TQdVariantHash &Params)
{
    THtmlSpr::ShowSpr([] { return std::make_unique<TReport>(services()); }, &Params);
}

} // namespace

QString GDDocumentCaption(TGDDocument Document)
{
    // There is no default branch, which lets the compiler warn about an enumerator without a
    // caption; a value outside the enum gives a null string.
    switch (Document) {
    case TGDDocument::Contract:
        return QStringLiteral("Граждански договор");
    case TGDDocument::ServiceNote:
        return QStringLiteral("Служебна бележка");
    case TGDDocument::Account:
        return QStringLiteral("Сметка за изплатени суми");
    }
    return QString();
}

void PrintGDDocument(TGDDocument Document, const DataSet &Contract)
{
    // Year and number identify the contract for the three documents, so Contract must stand on a
    // row.
    TQdVariantHash params;
    params.SetInteger(QStringLiteral("godina"), Contract.fieldByName(QStringLiteral("Godina")).asInteger());
    params.SetInteger(QStringLiteral("nomer"), Contract.fieldByName(QStringLiteral("Nomer")).asInteger());
    switch (Document) {
    case TGDDocument::Contract:
        show<TSprGD>(params);
        break;
    case TGDDocument::ServiceNote:
        show<TGDSluzBelSpr>(params);
        break;
    case TGDDocument::Account:
        // The account is the one document that also needs a month, taken from the row's date: 15
        // March gives 3.
        params.SetInteger(QStringLiteral("mesec"),
                          Contract.fieldByName(QStringLiteral("Godina_mesec")).asDate().month());
        show<TSprGDSmetka>(params);
        break;
    }
}

void AddGDReportCommands(IMainWindowHost &host)
{
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Ведомост за &граждански договори"),
                         QStringLiteral("N61"), 302, mkCounts, {}, [&host] {
                             // The shown month is just the dialog's starting value; the choice
                             // lands in these locals and the main window's own period is not set
                             // here.
                             int godina = host.Year();
                             int mesec = host.Month();
                             int otdel = 0;
                             if (!TChoosePeriodGDForm::ChoosePeriodGD(host.Window(), TPeriodSource::CivilContracts,
                                                                      godina, mesec, otdel))
                                 return false;
                             PrintVedomGD(DataMod().Db(), DataMod().prw1(), godina, mesec, otdel);
                             return true;
                         }});
    // Counted once a year was chosen, also when no performer is chosen then.
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Служебна бележка на &изпълнител по ГД"),
                         QStringLiteral("N75"), 314, mkCounts, {}, [&host] {
                             const int godina = TIzborGodinaForm::ChooseGodina(host.Year(), host.Window());
                             // Zero stands for no year chosen, so the performer is not asked for.
                             if (godina == 0)
                                 return false;
                             TIzpulnitel performer;
                             TIzborIzpForm::ChooseIzpulnitel(performer, host.Window());
                             // A performer that was not chosen has no positive ID, and the report
                             // is then skipped.
                             if (performer.ID > 0) {
                                 TQdVariantHash params;
                                 params.SetInteger(QStringLiteral("godina"), godina);
                                 params.SetInteger(QStringLiteral("IzpID"), performer.ID);
                                 show<TGDGodSluzBelSpr>(params);
                             }
                             return true;
                         }});
}
