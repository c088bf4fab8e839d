/*
 * Builds pieces that dialogs reuse: a labelled line edit in a form row, tied to a data field if
 * one is named, and a button box whose accepting button runs a handler from the caller.
 */
#include "PlatDialogParts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "SlotGuard.h"
#include "TFieldBinder.h"

QLineEdit *AddBoundLine(QDialog *Dialog, QFormLayout *Form, TFieldBinder &Binder, const char *Name,
                        const char *Label, const char *Field, int MinimumWidth)
{
    auto *edit = new QLineEdit(Dialog);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->setMinimumWidth(MinimumWidth);
    Form->addRow(QString::fromUtf8(Label), edit);
    if (Field)
        Binder.bindText(edit, QString::fromLatin1(Field));
    return edit;
}

QDialogButtonBox *AddOkCancel(QDialog *Dialog, std::function<void()> OnOk, QPushButton *&OkButton)
{
    auto *buttons = new QDialogButtonBox(Dialog);
    OkButton = buttons->addButton(QStringLiteral("Добре"), QDialogButtonBox::AcceptRole);
    OkButton->setObjectName(QStringLiteral("btn_OK"));
    buttons->addButton(QStringLiteral("Отказ"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btn_Cancel"));
    // Nothing here accepts the dialog: the box's accepted signal stays unconnected, so OnOk itself
    // has to close it. With Dialog as context the connection ends when the dialog is destroyed.
    QObject::connect(OkButton, &QPushButton::clicked, Dialog, [OnOk = std::move(OnOk)] { RunGuarded(OnOk); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, Dialog, &QDialog::reject);
    return buttons;
}
