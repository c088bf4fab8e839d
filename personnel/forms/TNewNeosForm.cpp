/*
 * Asks for one EGN and closes with acceptance only when TNeosMembers::IsValidEgn() takes the text.
 * Execute() carries the EGN in and out; adding and changing differ only in the caption, and
 * storing the result is left to the caller.
 */
#include "TNewNeosForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "MessageSink.h"
#include "QdControls.h"
#include "TKeyFilterInstaller.h"
#include "TNeosMembers.h"

TNewNeosForm::TNewNeosForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewNeosForm"));
    setWindowTitle(QStringLiteral("Нов неосигурен член "));
    ed_EGN = new QLineEdit(this);
    ed_EGN->setObjectName(QStringLiteral("ed_EGN"));
    // QLineEdit applies this limit to pasted and programmatically set text too: a longer EGN is
    // cut to its first 10 characters.
    ed_EGN->setMaxLength(10);
    new TKeyFilterInstaller(ed_EGN, 10, DigitKeyFilter);
    const DialogButtons buttons = NewDialogButtons(this, {.okAccepts = false});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;
    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });

    auto *field = new QHBoxLayout;
    field->addWidget(new QLabel(QStringLiteral("ЕГН:"), this));
    field->addWidget(ed_EGN, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addLayout(buttons.row);
}

bool TNewNeosForm::Execute(QString &EGN, bool Edit, QWidget *parent)
{
    TNewNeosForm dialog(parent);
    if (Edit)
        dialog.setWindowTitle(QStringLiteral("Редактиране на ЕГН"));
    dialog.ed_EGN->setText(EGN);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's string is written only here, so a cancel keeps what was passed in.
    EGN = dialog.ed_EGN->text();
    return true;
}

void TNewNeosForm::btn_OKClick()
{
    if (TNeosMembers::IsValidEgn(ed_EGN->text())) {
        accept();
        return;
    }
    MessageDlg(QStringLiteral("Задайте валидно ЕГН!"), TMsgDlgType::mtWarning, {mbOK});
    // The dialog stays open with the typed text, ready to be corrected.
    ed_EGN->setFocus(Qt::OtherFocusReason);
}
