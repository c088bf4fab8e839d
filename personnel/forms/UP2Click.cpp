/*
 * Opens the certificates' window modally with a callback that does the printing. The callback
 * reads the firm's data at each print, not when the window opens, and passes it with the
 * certificate to the preview.
 */
#include "UP2Click.h"

#include "DataModOperator.h"
#include "IMainFormView.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TMvkPrintPrw.h"
#include "TUP2Form.h"
#include "UP2Sheet.h"

bool UP2Click(QWidget *Parent)
{
    TDataMod &data = DataMod();
    TDolmOperator &engine = DolmOperatorOf(Operator());
    TUP2Form form(
        data.Db(), engine,
        [&data, &engine](const TUP2Certificate &certificate, const QString &name) {
            TFirmaInfo info;
            engine.GetFirmaInfo(info);
            PrintUP2(PrintEngineOf(data.prw1()), certificate,
                     CertificateEmployer({data.FirmName(), data.FirmTown()}, info), name);
        },
        MainForm().MonthDate(), Parent);
    form.exec();
    return true;
}
