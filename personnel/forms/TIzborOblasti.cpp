/*
 * Offers the names from RegionList in a modal list and hands the chosen one back through the Name
 * argument, which also supplies the row selected at the start.
 */
#include "TIzborOblasti.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "Regions.h"

TIzborOblasti::TIzborOblasti(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IzborOblasti"));
    setWindowTitle(QStringLiteral("Избор на област"));
    lst_Oblasti = new QListWidget(this);
    lst_Oblasti->setObjectName(QStringLiteral("lst_Oblasti"));
    lst_Oblasti->addItems(RegionList());
    // Room for fifteen rows, measured on the first, so the list has to be filled before this.
    lst_Oblasti->setMinimumHeight(lst_Oblasti->sizeHintForRow(0) * 15);
    const DialogButtons buttons = NewDialogButtons(this);
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;
    connect(lst_Oblasti, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lst_Oblasti, 1);
    layout->addLayout(buttons.row);
}

QString TIzborOblasti::Selected() const
{
    const QList<QListWidgetItem *> selected = lst_Oblasti->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

bool TIzborOblasti::Choose(QWidget *parent, QString &Name)
{
    TIzborOblasti picker(parent);
    // The comparison is exact after upper-casing: "Варна" is looked up as "ВАРНА".
    const QList<QListWidgetItem *> current = picker.lst_Oblasti->findItems(Name.toUpper(), Qt::MatchExactly);
    if (!current.isEmpty())
        picker.lst_Oblasti->setCurrentItem(current.front());
    const bool chosen = picker.exec() == QDialog::Accepted;
    // Name is overwritten on cancel too, so a caller wanting its old value must keep a copy;
    // accepting without a selection also ends in false.
    Name = chosen ? picker.Selected() : QString();
    return !Name.isEmpty();
}
