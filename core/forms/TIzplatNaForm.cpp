/*
 * Lets the user edit one field of a month's record, the pay date, in a small modal dialog.
 * ExecuteIzplatNa() reads the record through the engine, shows its date, and writes the record
 * back only when the dialog is accepted. The form itself never touches the engine; it only carries
 * the date in and out.
 */
#include "TIzplatNaForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "QdDates.h"
#include "TDataMod.h"
#include "TMesecInfo.h"

TIzplatNaForm::TIzplatNaForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Заплатите за изплатени на дата"));

    auto *label = new QLabel(QStringLiteral("Заплатите са изплатени на:"), this);
    dt_IzplatNa = new TQdDateEdit(this);
    dt_IzplatNa->setObjectName(QStringLiteral("dt_IzplatNa"));
    label->setBuddy(dt_IzplatNa);

    const DialogButtons buttons =
        NewDialogButtons(this, {.okCaption = QStringLiteral("Запис"), .okName = "btn_Save"});
    btn_Save = buttons.ok;
    btn_Cancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(dt_IzplatNa);
    layout->addLayout(buttons.row);
    // Starts blank, so a form shown without a SetDate() call displays no date.
    SetDate(EmptyDate());
}

TIzplatNaForm::~TIzplatNaForm() = default;

void TIzplatNaForm::SetDate(const QDate &date)
{
    dt_IzplatNa->setDate(date);
}

QDate TIzplatNaForm::Date() const
{
    return dt_IzplatNa->date();
}

bool ExecuteIzplatNa(const QDate &month, QDate &date)
{
    IDolmOperator &engine = DataMod().Operator();
    TMesecInfo info;
    // The whole record is read because SaveMesecInfo() below is given the whole record: only
    // IzplatNa changes in between.
    engine.GetMesecInfo(month.year(), month.month(), info);
    TIzplatNaForm form;
    form.SetDate(info.IzplatNa);
    if (form.exec() != QDialog::Accepted) {
        date = EmptyDate();
        return false;
    }
    date = form.Date();
    info.IzplatNa = date;
    engine.SaveMesecInfo(month.year(), month.month(), info);
    return true;
}
