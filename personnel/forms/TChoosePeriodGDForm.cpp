/*
 * Adds a department list to the period chooser and refills it from dolmOtdeli when the dialog is
 * shown. The combo box is made before the base class is built, because the base takes the row
 * holding it as a constructor argument; the private constructor then keeps the same pointer.
 */
#include "TChoosePeriodGDForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "QueryRows.h"
#include "TDataMod.h"

namespace {

QLayout *departmentRow(QComboBox *otdel)
{
    otdel->setObjectName(QStringLiteral("cb_Otdel"));
    otdel->setMinimumWidth(otdel->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x'))));
    auto *label = new QLabel(QStringLiteral("За отдел:"));
    label->setBuddy(otdel);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(otdel, 1);
    return row;
}

} // namespace

TChoosePeriodGDForm::TChoosePeriodGDForm(QWidget *parent) : TChoosePeriodGDForm(parent, new QComboBox) {}

TChoosePeriodGDForm::TChoosePeriodGDForm(QWidget *parent, QComboBox *otdel)
    : TChoosePeriodForm(parent, {departmentRow(otdel)}), cb_Otdel(otdel)
{
}

TChoosePeriodGDForm::~TChoosePeriodGDForm() = default;

int TChoosePeriodGDForm::Otdel() const
{
    // No current item, as before the first show, counts like the empty item.
    return cb_Otdel->currentIndex() < 0 ? 0 : cb_Otdel->currentData().toInt();
}

bool TChoosePeriodGDForm::ChoosePeriodGD(QWidget *parent, TPeriodSource Source, int &Godina, int &Mesec,
                                         int &Otdel)
{
    TChoosePeriodGDForm form(parent);
    form.SetSource(Source);
    form.SetGodina(Godina);
    form.SetMesec(Mesec);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The caller's values change only after acceptance; Otdel is not read on entry, so the list
    // opens on its empty item.
    Godina = form.Godina();
    Mesec = form.Mesec();
    Otdel = form.Otdel();
    return true;
}

void TChoosePeriodGDForm::showEvent(QShowEvent *event)
{
    fillDepartments();
    TChoosePeriodForm::showEvent(event);
}

void TChoosePeriodGDForm::fillDepartments()
{
    cb_Otdel->clear();
    cb_Otdel->addItem(QString(), 0);
    const QueryRows rows(DataMod().Db(), QStringLiteral("select ID, Ime from dolmOtdeli order by Ime, ID"));
    // The ID travels as item data, so Otdel() does not depend on the order of the names.
    for (int r = 0; r < rows.count(); ++r)
        cb_Otdel->addItem(rows.asString(r, 1), rows.asInteger(r, 0));
    cb_Otdel->setCurrentIndex(0);
}
