#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Мин. раб. заплата": the minimum monthly wage of a month, a whole number. The
// caller sets the month and the value, shows the dialog modally and reads MRZ()
// after OK. Without SetCanCancel(true) the dialog offers only "Добре" and cannot be
// closed otherwise.
class TMRZEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMRZEditForm(QWidget *parent = nullptr);

    void SetGodina(int Year);
    void SetMesec(int Month);
    // The initial value, in the general number format.
    void SetMRZ(double Value);
    void SetCanCancel(bool CanCancel);
    // The field read as a whole number (0 when it is none).
    qint32 MRZ() const;

    // "Добре": a value of 0 is refused with the warning and the dialog stays open.
    void btn_OKClick();
    // Leaving the field shows it read as a whole number.
    void MRZExit();
    void reject() override;

    QLabel *lbl_Godina = nullptr;
    QLabel *lbl_Mesec = nullptr;
    QLineEdit *ed_MRZ = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    bool m_canCancel = false;
};
