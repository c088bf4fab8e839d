#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces the report dialogs share.

// A box for a number of at most MaxLength digits, as wide as five digits.
QLineEdit *NewNumberBox(const QString &Name, int MaxLength, QWidget *Parent);
// "Година:" and the box, at the left of a row.
QHBoxLayout *NewYearRow(QLineEdit *Box, QWidget *Parent);
// "Добре" (the default button, accepting) and "Отказ" (rejecting) at the right of a
// row.
QHBoxLayout *NewOkCancelRow(QDialog *Dialog, QPushButton *&Ok, QPushButton *&Cancel);
