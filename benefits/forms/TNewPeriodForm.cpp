#include "TNewPeriodForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QdDates.h"
#include "QdMessages.h"

TNewPeriodForm::TNewPeriodForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Нов период"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    edt_ByDate = new QLineEdit(this);
    edt_ByDate->setObjectName(QStringLiteral("edt_ByDate"));
    fields->addRow(QStringLiteral("От дата:"), edt_ByDate);
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("Създай"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Отказ"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &TNewPeriodForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TNewPeriodForm::BitBtn1Click()
{
    const QDate date = TextToDateDef(edt_ByDate->text(), EmptyDate());
    if (IsEmptyDate(date)) {
        ShowWarning(QStringLiteral("Въведете валидна дата"));
        edt_ByDate->setFocus();
        return;
    }
    m_date = date;
    accept();
}
