#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The one-field dialog of a family member's EGN: "Нов неосигурен член " for a new
// member, "Редактиране на ЕГН" for a change. Digits only, at most 10; "Добре" accepts
// only an EGN that encodes a birth date.
class TNewNeosForm : public QDialog
{
    Q_OBJECT
public:
    explicit TNewNeosForm(QWidget *parent = nullptr);

    // Shows the dialog on the EGN; true, with the EGN typed, after "Добре".
    static bool Execute(QString &EGN, bool Edit, QWidget *parent = nullptr);

    void btn_OKClick();

    QLineEdit *ed_EGN = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;
};
