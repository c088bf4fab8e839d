#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

// The captions and object names of a dialog's confirming and cancelling buttons. A
// null name leaves the button unnamed; an empty cancel caption leaves the row
// without a cancelling button.
struct DialogButtonsOptions {
    QString okCaption = QStringLiteral("Добре");
    const char *okName = "btn_OK";
    QString cancelCaption = QStringLiteral("Отказ");
    const char *cancelName = "btn_Cancel";
    // The confirming button is the dialog's default button (Enter presses it).
    bool okDefault = true;
    // A click on the confirming button accepts the dialog; false leaves the
    // connection to the dialog's own handler.
    bool okAccepts = true;
    // A click on the cancelling button rejects the dialog; false leaves the
    // connection to the dialog.
    bool cancelRejects = true;
};

// The row of buttons at the bottom of a dialog and its two buttons.
struct DialogButtons {
    // A stretch, then the confirming and the cancelling button; the dialog puts the
    // row into its layout.
    QHBoxLayout *row = nullptr;
    QPushButton *ok = nullptr;
    // nullptr when the row has no cancelling button.
    QPushButton *cancel = nullptr;
};

// Creates the buttons as children of the dialog, in the order confirming then
// cancelling (which is also their order for the Tab key), and wires them as the
// options ask.
DialogButtons NewDialogButtons(QDialog *dialog, const DialogButtonsOptions &options = {});
