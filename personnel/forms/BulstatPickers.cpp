#include "BulstatPickers.h"

#include "Tform_NKID.h"

TBulstatPickers ProgramBulstatPickers()
{
    TBulstatPickers pickers;
    pickers.ChooseNkid = [](QWidget *parent, QString &code) {
        QString name;
        return Tform_NKID::ChooseNKID(true, code, name, parent);
    };
    return pickers;
}
