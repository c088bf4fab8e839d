/*
 * Asks for one date and hands it over only once the text has been read as a date. The OK button
 * runs the form's own check, which either warns and keeps the window open or stores the date and
 * accepts, so a caller reads Date() after exec() returned Accepted.
 */
#include "TNewPeriodForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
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
    const DialogButtons buttons = NewDialogButtons(
        this, {.okCaption = QStringLiteral("Създай"), .okName = "BitBtn1", .cancelName = "BitBtn2", .okAccepts = false});
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    layout->addLayout(buttons.row);
    connect(BitBtn1, &QPushButton::clicked, this, &TNewPeriodForm::BitBtn1Click);
}

void TNewPeriodForm::BitBtn1Click()
{
    // The empty date is passed as the fallback, so the single test below also covers text that
    // could not be converted.
    const QDate date = TextToDateDef(edt_ByDate->text(), EmptyDate());
    if (IsEmptyDate(date)) {
        ShowWarning(QStringLiteral("Въведете валидна дата"));
        edt_ByDate->setFocus();
        return;
    }
    m_date = date;
    accept();
}
