#include "TObezOptionsForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TObezOptionsForm::TObezOptionsForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Настройки"));
    auto *layout = new QVBoxLayout(this);
    m_content = new QVBoxLayout;
    layout->addLayout(m_content, 1);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("Добре"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Отказ"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    m_buttons->addWidget(BitBtn1);
    m_buttons->addWidget(BitBtn2);
    layout->addLayout(m_buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}
