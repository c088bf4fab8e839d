#include "TIzborOblasti.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Regions.h"

TIzborOblasti::TIzborOblasti(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IzborOblasti"));
    setWindowTitle(QStringLiteral("Избор на област"));
    lst_Oblasti = new QListWidget(this);
    lst_Oblasti->setObjectName(QStringLiteral("lst_Oblasti"));
    lst_Oblasti->addItems(RegionList());
    lst_Oblasti->setMinimumHeight(lst_Oblasti->sizeHintForRow(0) * 15);
    btn_OK = new QPushButton(QStringLiteral("Добре"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setDefault(true);
    btn_Cancel = new QPushButton(QStringLiteral("Отказ"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lst_Oblasti, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lst_Oblasti, 1);
    layout->addLayout(buttons);
}

QString TIzborOblasti::Selected() const
{
    const QList<QListWidgetItem *> selected = lst_Oblasti->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

bool TIzborOblasti::Choose(QWidget *parent, QString &Name)
{
    TIzborOblasti picker(parent);
    const QList<QListWidgetItem *> current = picker.lst_Oblasti->findItems(Name.toUpper(), Qt::MatchExactly);
    if (!current.isEmpty())
        picker.lst_Oblasti->setCurrentItem(current.front());
    const bool chosen = picker.exec() == QDialog::Accepted;
    Name = chosen ? picker.Selected() : QString();
    return !Name.isEmpty();
}
