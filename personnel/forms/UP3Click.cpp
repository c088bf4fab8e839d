/*
 * Takes a person and a period from a modal chooser, derives the service from them and prints it
 * with the firm's data.
 */
#include "UP3Click.h"

#include "DataModOperator.h"
#include "EQdException.h"
#include "IMainFormView.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TMvkPrintPrw.h"
#include "TUP2Form.h"
#include "UP2Sheet.h"
#include "UP3Service.h"
#include "UP3Sheet.h"

bool UP3Click(QWidget *Parent)
{
    TDataMod &data = DataMod();
    TDolmOperator &engine = DolmOperatorOf(Operator());
    TUP2NewForm chooser(UP2Persons(data.Db()), MainForm().MonthDate(), Parent);
    chooser.setWindowTitle(QStringLiteral("УП-3"));
    if (chooser.exec() != QDialog::Accepted)
        return false;
    TUP3Service service;
    // Only the derivation is guarded: its EQdException is shown to the user and ends the command
    // with false before anything reaches the preview. An exception from the later steps goes on to
    // the caller.
    try {
        service = DeriveUP3(data.Db(), engine, chooser.EGN(), chooser.Beg(), chooser.End());
    } catch (const EQdException &e) {
        ShowError(e.message());
        return false;
    }
    TFirmaInfo info;
    engine.GetFirmaInfo(info);
    PrintUP3(PrintEngineOf(data.prw1()), service, CertificateEmployer({data.FirmName(), data.FirmTown()}, info),
             UP2PersonName(data.Db(), service.EGN));
    return true;
}
