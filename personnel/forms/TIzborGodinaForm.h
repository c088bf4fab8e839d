#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The choice of a year: "Година:" (digits only, at most 5) and "Избор", which accepts
// 1998 to 2050 and otherwise answers "Въведете коректна дата" and keeps the focus in
// the field.
class TIzborGodinaForm : public QDialog
{
    Q_OBJECT
public:
    explicit TIzborGodinaForm(QWidget *parent = nullptr);
    ~TIzborGodinaForm() override;

    // The year entered, prefilled with DefaultYear; 0 when the dialog is closed
    // otherwise than by "Избор".
    static int ChooseGodina(int DefaultYear, QWidget *parent = nullptr);

    void SetGodina(int Godina);
    // The accepted year; 0 before "Избор" accepted one.
    int Godina() const { return m_godina; }

    QLineEdit *GodinaEdit() const { return edt_Godina; }
    QPushButton *ChooseButton() const { return btn_Izbor; }

private:
    void chooseClick();

    int m_godina = 0;
    QLineEdit *edt_Godina = nullptr;
    QPushButton *btn_Izbor = nullptr;
};
