/*
 * Builds a dialog's button row from its options: a stretch that pushes the buttons to the far end,
 * the confirming button, and the cancelling one when it has a caption.
 */
#include "DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton *newButton(QDialog *dialog, const QString &caption, const char *name)
{
    auto *button = new QPushButton(caption, dialog);
    if (name)
        button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

DialogButtons NewDialogButtons(QDialog *dialog, const DialogButtonsOptions &options)
{
    DialogButtons buttons;
    // Created without a parent: it gets one when the dialog adds it to a layout, while the buttons
    // are the dialog's children from the start.
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch(1);
    buttons.ok = newButton(dialog, options.okCaption, options.okName);
    if (options.okDefault)
        buttons.ok->setDefault(true);
    if (options.okAccepts)
        QObject::connect(buttons.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    buttons.row->addWidget(buttons.ok);
    if (!options.cancelCaption.isEmpty()) {
        buttons.cancel = newButton(dialog, options.cancelCaption, options.cancelName);
        if (options.cancelRejects)
            QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        buttons.row->addWidget(buttons.cancel);
    }
    return buttons;
}
