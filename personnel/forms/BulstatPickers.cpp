/*
 * Fills the pickers of the firm settings with the program's own dialogs, each opened over the
 * parent passed in the call.
 */
#include "BulstatPickers.h"

#include "TIzborIkonDeinost.h"
#include "TUtilSmqnaSmetkiForm.h"
#include "Tform_NKID.h"

TBulstatPickers ProgramBulstatPickers()
{
    TBulstatPickers pickers;
    pickers.ChooseNkid = [](QWidget *parent, QString &code) {
        // The classifier call also returns a name; it is dropped, and only the code reaches the
        // caller.
        QString name;
        return Tform_NKID::ChooseNKID(true, code, name, parent);
    };
    pickers.ChooseActivityRow = [](QWidget *parent, int year, int current) {
        TIzborIkonDeinost picker(parent);
        return picker.Choose(year, current);
    };
    pickers.EnterNapAccounts = [](QWidget *parent, int year, const QString &town) {
        TUtilSmqnaSmetkiForm::EnterNapAccounts(year, town, parent);
    };
    return pickers;
}
