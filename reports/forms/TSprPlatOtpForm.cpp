#include "TSprPlatOtpForm.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QdMessages.h"

TSprPlatOtpForm::TSprPlatOtpForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Използвани платени отпуски"));
    auto *label = new QLabel(QStringLiteral("Година:"), this);
    edt_Godina = new QLineEdit(this);
    edt_Godina->setObjectName(QStringLiteral("edt_Godina"));
    edt_Godina->setMaxLength(4);
    edt_Godina->setMaximumWidth(edt_Godina->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    label->setBuddy(edt_Godina);
    btn_OK = new QPushButton(QStringLiteral("Добре"), this);
    btn_OK->setDefault(true);
    btn_Cancel = new QPushButton(QStringLiteral("Отказ"), this);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *year = new QHBoxLayout;
    year->addWidget(label);
    year->addWidget(edt_Godina);
    year->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(year);
    layout->addLayout(buttons);
}

TSprPlatOtpForm::~TSprPlatOtpForm() = default;

void TSprPlatOtpForm::showEvent(QShowEvent *event)
{
    edt_Godina->setText(QString::number(QDate::currentDate().year()));
    QDialog::showEvent(event);
    edt_Godina->setFocus();
    edt_Godina->selectAll();
}

void TSprPlatOtpForm::done(int result)
{
    if (result == QDialog::Accepted) {
        bool ok = false;
        const int year = edt_Godina->text().trimmed().toInt(&ok);
        if (!ok || year < 1900 || year > 2050) {
            ShowWarning(QStringLiteral("Задайте валидна дата"));
            edt_Godina->setFocus();
            return;
        }
        m_godina = year;
    }
    QDialog::done(result);
}
