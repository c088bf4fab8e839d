/*
 * Leads the clerk from the choice of a month to its payment orders on screen. RunPlatejni fixes
 * the order of the steps and reaches the user through the functions in TPlatejniDialogs and one
 * message box, while PlatejniClick fills those functions with the real forms and starts it.
 * Answers travel through reference parameters, and a cancelled step ends the run before anything
 * is generated.
 */
#include "PlatejniClick.h"

#include "MessageSink.h"
#include "PlatBankRules.h"
#include "PrintPlatejni.h"
#include "TChoosePeriodForm.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TPlat_EditForm.h"
#include "TPlat_PodatelForm.h"
#include "TPlat_PoluchForm.h"
#include "TPlat_SelectParsForm.h"
#include "TPlatejni.h"

bool RunPlatejni(const FolderDb &Db, TDolmOperator &Operator, int Year, int Month, const TPlatejniDialogs &Dialogs)
{
    if (!Dialogs.ChoosePeriod(Year, Month))
        return false;
    // The question is asked only if the month has orders. An answer other than Yes takes the
    // branch that opens them without calling Generate.
    if (TPlatejni::Exists(Db, Year, Month)
        && MessageDlg(QStringLiteral("Вече сте разпечатвали платежни за този месец.\n\rЖелаете ли платежните да "
                                     "бъдат генерирани отново?"),
                      TMsgDlgType::mtConfirmation, {mbYes, mbNo})
               != mrYes) {
        TPlatejni platejni(Db, Operator, Year, Month);
        Dialogs.Edit(platejni);
        return true;
    }
    TPodatelChoice choice;
    if (!Dialogs.Podatel(choice) || choice.Place.trimmed().isEmpty())
        return false;
    if (!Dialogs.Poluch())
        return false;
    QStringList codes;
    if (!Dialogs.SelectPars(codes) || codes.isEmpty())
        return false;
    // The orders object is made once all the answers are in; when Generate gives false, the orders
    // form is not opened.
    TPlatejni platejni(Db, Operator, Year, Month);
    if (!platejni.Generate(codes, choice.Place, choice.PerDepartment, choice.Date))
        return false;
    Dialogs.Edit(platejni);
    return true;
}

bool PlatejniClick(QWidget *Parent, int Year, int Month)
{
    const FolderDb db = DataMod().Db();
    TDolmOperator &op = DolmOperatorOf(DataMod().Operator());
    TPlatejniDialogs dialogs;
    dialogs.ChoosePeriod = [Parent](int &year, int &month) {
        return TChoosePeriodForm::ChoosePeriod(Parent, year, month);
    };
    dialogs.Podatel = [Parent, db](TPodatelChoice &choice) {
        TPlat_PodatelForm form(db, QDate::currentDate(), Parent);
        // choice is filled after acceptance, so a cancelled form leaves the caller's values as
        // they were.
        if (form.exec() != QDialog::Accepted)
            return false;
        choice = {form.Place(), form.Date(), form.PerDepartment()};
        return true;
    };
    dialogs.Poluch = [Parent, db] {
        TPlat_PoluchForm form(db, Parent);
        return form.exec() == QDialog::Accepted;
    };
    dialogs.SelectPars = [Parent, db](QStringList &codes) {
        TPlat_SelectParsForm form(ParagraphListItems(db), Parent);
        if (form.exec() != QDialog::Accepted)
            return false;
        codes = form.Chosen();
        return true;
    };
    dialogs.Edit = [Parent](TPlatejni &platejni) {
        // The print function is installed before the form is built and run, so it is in place for
        // as long as the form is open.
        platejni.SetPrinter([Parent](TPlatejni &orders, const QList<int> &ids) {
            PrintPlatejni(Parent, orders.Operator(), ids);
        });
        TPlat_EditForm form(platejni, Parent);
        form.exec();
    };
    return RunPlatejni(db, op, Year, Month, dialogs);
}
