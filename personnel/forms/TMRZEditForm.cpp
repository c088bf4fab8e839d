/*
 * Lets the user enter one whole-number amount for a month that the caller names. The text in
 * ed_MRZ is the only copy of the value: SetMRZ() writes it, leaving the field rewrites it, and
 * both the OK check and the caller read it through MRZ(). Whether the dialog may be abandoned
 * rests on m_canCancel, which the caller sets before showing it.
 */
#include "TMRZEditForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "MonthOptions.h"
#include "QdControls.h"
#include "MessageSink.h"
#include "QdNumbers.h"
#include "TKeyFilterInstaller.h"

TMRZEditForm::TMRZEditForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MRZEditForm"));
    setWindowTitle(QStringLiteral("Мин. раб. заплата"));
    // CustomizeWindowHint drops the default title-bar buttons, so the caption shows without a
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lbl_Godina = NewNamedControl<QLabel>(this, "lbl_Godina");
    lbl_Mesec = NewNamedControl<QLabel>(this, "lbl_Mesec");
    ed_MRZ = NewNamedControl<QLineEdit>(this, "ed_MRZ");
    new TKeyFilterInstaller(ed_MRZ, 12, LengthKeyFilter);
    connect(ed_MRZ, &QLineEdit::editingFinished, this, [this] { MRZExit(); });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Година:"), lbl_Godina);
    form->addRow(QStringLiteral("Месец:"), lbl_Mesec);
    form->addRow(ed_MRZ);

    const DialogButtons buttons = NewDialogButtons(this, {.okAccepts = false});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;
    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
    SetCanCancel(false);
    KeepCaptionVisible(this);
}

void TMRZEditForm::SetGodina(int Year) { lbl_Godina->setText(QString::number(Year)); }
void TMRZEditForm::SetMesec(int Month) { lbl_Mesec->setText(QString::number(Month)); }
void TMRZEditForm::SetMRZ(double Value) { ed_MRZ->setText(FloatToGeneralText(Value)); }

void TMRZEditForm::SetCanCancel(bool CanCancel)
{
    m_canCancel = CanCancel;
    btn_Cancel->setVisible(CanCancel);
}

qint32 TMRZEditForm::MRZ() const
{
    return MrzFromText(ed_MRZ->text());
}

void TMRZEditForm::MRZExit()
{
    ed_MRZ->setText(QString::number(MRZ()));
}

void TMRZEditForm::btn_OKClick()
{
    // The text is parsed afresh, so an entry that reads as no number gives 0 and is refused as
    // well.
    if (MRZ() == 0) {
        MessageDlg(MrzMissingMessage(), TMsgDlgType::mtWarning, {mbOK});
        return;
    }
    accept();
}

void TMRZEditForm::reject()
{
    // Escape and a window close arrive here too, so hiding btn_Cancel alone would not keep the
    // dialog open.
    if (m_canCancel)
        QDialog::reject();
}
