/*
 * Presets a dialog with the shown month and, once it is accepted, passes its choices with the data
 * module's services to the payroll sheet printing.
 */
#include "N4Click.h"

#include <QDialog>

#include "DataModOperator.h"
#include "IMainFormView.h"
#include "PrintVedomost.h"
#include "TDataMod.h"
#include "TVedomSprForm.h"

bool N4Click()
{
    TVedomSprForm form;
    form.SetGodina(MainForm().Year());
    form.SetMesec(MainForm().Month());
    if (form.exec() == QDialog::Accepted) {
        TDataMod &data = DataMod();
        // The form is still alive here, so its getters give the accepted choices.
        PrintVedomost({data.Db(), Operator(), data.prw1(), {data.FirmName(), data.FirmTown()}, data.NullFloatField()},
                      form.Godina(), form.Mesec(), form.Variant(), form.SumRows(), form.ShowNulls(), form.VedSobst(),
                      form.Options());
    }
    return true;
}
