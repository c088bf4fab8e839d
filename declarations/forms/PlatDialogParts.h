#pragma once

#include <functional>

class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class TFieldBinder;

// The parts the dialogs of the banks and recipients share.

// A line edit named name in a new row of the form, labelled, bound to the field of
// the binder (no binding for a null field).
QLineEdit *AddBoundLine(QDialog *Dialog, QFormLayout *Form, TFieldBinder &Binder, const char *Name,
                        const char *Label, const char *Field, int MinimumWidth = 280);

// The buttons "Добре" (btn_OK, running onOk through the application's guard) and
// "Отказ" (btn_Cancel, rejecting the dialog); OkButton gets "Добре".
QDialogButtonBox *AddOkCancel(QDialog *Dialog, std::function<void()> OnOk, QPushButton *&OkButton);
