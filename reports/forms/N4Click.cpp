#include "N4Click.h"

#include <QDialog>

#include "IMainFormView.h"
#include "PrintVedomost.h"
#include "TVedomSprForm.h"

bool N4Click()
{
    TVedomSprForm form;
    form.SetGodina(MainForm().Year());
    form.SetMesec(MainForm().Month());
    if (form.exec() == QDialog::Accepted)
        PrintVedomost(form.Godina(), form.Mesec(), form.Variant(), form.SumRows(), form.ShowNulls(),
                      form.VedSobst(), form.Options());
    return true;
}
