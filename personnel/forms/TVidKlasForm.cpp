/*
 * Offers the salary bases as radio buttons and returns the number of the chosen one, with 0 for a
 * cancel or no choice. The buttons come from SalaryBaseNames, so the order of that list fixes the
 * numbers callers get.
 */
#include "TVidKlasForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "QdControls.h"
#include "SmallLists.h"

TVidKlasForm::TVidKlasForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VidKlasForm"));
    setWindowTitle(QStringLiteral("Начин на смятане на клас"));

    auto *group = new QGroupBox(QStringLiteral("Класът е процент от:"), this);
    group->setObjectName(QStringLiteral("rg_Klas"));
    rg_Klas = new QButtonGroup(this);
    auto *items = new QVBoxLayout(group);
    const QStringList &names = SalaryBaseNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *item = new QRadioButton(names.at(i), group);
        items->addWidget(item);
        // Ids start at 1, which keeps 0 free for "none": the first name gets 1, the second 2.
        rg_Klas->addButton(item, i + 1);
    }

    const DialogButtons buttons = NewDialogButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons.row);
    KeepCaptionVisible(this);
}

int TVidKlasForm::Chosen() const
{
    // checkedId gives -1 while no button is checked; it becomes 0 here.
    return qMax(0, rg_Klas->checkedId());
}

void TVidKlasForm::SetChosen(int Base)
{
    // A number without a button, such as 0, changes nothing, so a new dialog opens with no choice
    // made.
    if (QAbstractButton *item = rg_Klas->button(Base))
        item->setChecked(true);
}

int TVidKlasForm::ChooseKlasCalcWay(int Current, QWidget *parent)
{
    TVidKlasForm dialog(parent);
    dialog.SetChosen(Current);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return dialog.Chosen();
}
