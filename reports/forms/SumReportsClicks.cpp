/*
 * Each command asks for its choices in a dialog and, only when that is accepted, calls its print
 * function with one shared bundle of services. A cancelled dialog still returns true. Most dialogs
 * start from the main form's year or month.
 */
#include "SumReportsClicks.h"

#include <QDialog>

#include "DataModOperator.h"
#include "IMainFormView.h"
#include "PrintDohodSpr.h"
#include "PrintGodVedomost.h"
#include "PrintPlatOtpSpr.h"
#include "PrintSobstSpr.h"
#include "PrintVedomost.h"
#include "TChoosePeriodForm.h"
#include "TDataMod.h"
#include "TDohodSprForm.h"
#include "TGodVedomForm.h"
#include "TSobstSprForm.h"
#include "TSprPlatOtpForm.h"

namespace {

// The data module's folder, engine, firm and preview.
TVedomostServices services()
{
    TDataMod &data = DataMod();
    return {data.Db(), Operator(), data.prw1(), {data.FirmName(), data.FirmTown()}, data.NullFloatField()};
}

// Serves both leave commands, which differ only in the flag passed on; unlike the other dialogs
// here, this one is not preset with the shown year.
bool leaveReport(bool Neplateni)
{
    TSprPlatOtpForm form;
    if (form.exec() == QDialog::Accepted)
        PrintPlatOtpSpr(services(), form.Godina(), Neplateni);
    return true;
}

} // namespace

bool AHMMenuItem8Click()
{
    TSobstSprForm form;
    form.SetGodina(MainForm().Year());
    form.SetMesec(MainForm().Month());
    if (form.exec() == QDialog::Accepted) {
        // The main form is moved to the chosen period before printing, so the shown month changes
        // with this command; the others here leave it alone.
        MainForm().SetYear(form.Godina());
        MainForm().SetMonth(form.Mesec());
        PrintSobstSpr(services(), form.Godina(), form.Mesec(), form.Split(), QDate(), form.Options(), form.Otdel());
    }
    return true;
}

bool N88Click()
{
    TDohodSprForm form;
    form.SetGodina(MainForm().Year());
    if (form.exec() == QDialog::Accepted)
        PrintDohodSpr(services(), form.EGN(), form.Variant(), form.PredKoi(), form.FromMonth(), form.ToMonth());
    return true;
}

bool N92Click()
{
    return leaveReport(false);
}

bool N109Click()
{
    return leaveReport(true);
}

bool N114Click()
{
    int year = MainForm().Year();
    int month = MainForm().Month();
    // The shown period goes in as the starting value, and the same two variables then supply the
    // period to print.
    if (TChoosePeriodForm::ChoosePeriod(nullptr, year, month))
        PrintUdrujSpr(services(), year, month);
    return true;
}

bool AHMMenuItem16Click()
{
    TGodVedomForm form;
    form.SetGodina(MainForm().Year());
    if (form.exec() == QDialog::Accepted)
        PrintGodVedomost(services(), form.Godina(), form.EGN());
    return true;
}
