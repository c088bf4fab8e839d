/*
 * Asks for one year. A showing puts the current year in the box, ready to be typed over, and
 * done() checks the text when the user accepts and stores the year for Godina().
 */
#include "TSprPlatOtpForm.h"

#include <QDate>
#include <QLineEdit>
#include <QVBoxLayout>

#include "QdMessages.h"
#include "ReportDialogParts.h"

TSprPlatOtpForm::TSprPlatOtpForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Използвани платени отпуски"));
    edt_Godina = NewNumberBox(QStringLiteral("edt_Godina"), 4, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(NewYearRow(edt_Godina, this));
    layout->addLayout(NewOkCancelRow(this, btn_OK, btn_Cancel));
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
            // Returning before QDialog::done keeps the dialog open and leaves m_godina as it was;
            // a cancel goes past the whole check.
            return;
        }
        m_godina = year;
    }
    QDialog::done(result);
}
