#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Използвани платени отпуски": the year of a leave report, the current year when
// shown. "Добре" accepts a year of 1900 to 2050.
class TSprPlatOtpForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSprPlatOtpForm(QWidget *parent = nullptr);
    ~TSprPlatOtpForm() override;

    // After "Добре": the year typed.
    int Godina() const { return m_godina; }

    void done(int result) override;

    QLineEdit *edt_Godina = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_godina = 0;
};
