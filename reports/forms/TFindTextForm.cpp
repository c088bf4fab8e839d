/*
 * Asks for the text to search for, starting from the previous one. The dialog is accepted only
 * through btn_FindClick, which refuses a blank text.
 */
#include "TFindTextForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "QdMessages.h"

TFindTextForm::TFindTextForm(const QString &text, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Търсене"));
    setMinimumWidth(360);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Текст:"), this));
    ed_Text = new QLineEdit(text, this);
    ed_Text->selectAll();
    row->addWidget(ed_Text, 1);
    layout->addLayout(row);
    // The button must not accept by itself, or the dialog would close before the text is checked.
    const DialogButtons buttons = NewDialogButtons(this, {.okCaption = QStringLiteral("Търси"), .okName = nullptr, .cancelName = nullptr, .okAccepts = false});
    btn_Find = buttons.ok;
    btn_Cancel = buttons.cancel;
    layout->addLayout(buttons.row);
    connect(btn_Find, &QPushButton::clicked, this, &TFindTextForm::btn_FindClick);
}

void TFindTextForm::btn_FindClick()
{
    // Trimming serves only this test; spaces around the text are handed to the caller as typed.
    if (ed_Text->text().trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Не сте въвели текст за търсене. Моля въведете."));
        ed_Text->setFocus();
        return;
    }
    accept();
}

bool TFindTextForm::Execute(QString &text, QWidget *parent)
{
    TFindTextForm form(text, parent);
    // Cancelling leaves the caller's text unchanged.
    if (form.exec() != QDialog::Accepted)
        return false;
    text = form.ed_Text->text();
    return true;
}
