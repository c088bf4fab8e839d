/*
 * Takes a list of order IDs through the print dialog to the preview, gathering on the way the
 * stored print settings, the payer's details and the flags that steer the drawing.
 */
#include "PrintPlatejni.h"

#include "PlatOrderForms.h"
#include "PlatejniPrintSettings.h"
#include "PrintPlatejniGraph.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TPlatPrintForm.h"

bool PrintPlatejni(QWidget *Parent, TDolmOperator &Operator, const QList<int> &OrderIds)
{
    if (OrderIds.isEmpty())
        return false;
    const QString iniFile = TDataMod::IniFileName();
    TPlatejniPrintSettings settings = ReadPlatejniPrintSettings(iniFile);
    TPlatLayout layout = TPlatLayout::TwoSame;
    if (!TPlatPrintForm::Execute(Parent, settings, layout))
        return false;
    // Settings are stored once the dialog is confirmed, before the preview, so they are kept
    // whatever the preview returns. The layout is not among them and starts at TwoSame on each
    // call.
    WritePlatejniPrintSettings(iniFile, settings);

    TFirmaInfo firma;
    Operator.GetFirmaInfo(firma);
    const TPlatFirmaInfo payer = MakePlatFirmaInfo(firma, DataMod().FirmName(), DataMod().FirmTown());
    int flags = 0;
    if (firma.Budget)
        flags |= PlatForm::BudgetFirm;
    if (settings.NoHighlight)
        flags |= PlatForm::NoShading;
    return PrintPlatejniGraph(ReadPlatOrders(Operator.Db(), OrderIds), payer, flags, layout,
                              QStringLiteral("dolm.ini"));
}
