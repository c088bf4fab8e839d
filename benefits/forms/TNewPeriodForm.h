#pragma once

#include <QDate>
#include <QDialog>

class QLineEdit;
class QPushButton;

// "Нов период": the start date of a new period of defaults. "Създай" accepts only a
// text that reads as a date.
class TNewPeriodForm : public QDialog
{
    Q_OBJECT
public:
    explicit TNewPeriodForm(QWidget *parent = nullptr);

    // The date typed; the empty date before a valid one was accepted.
    QDate Date() const { return m_date; }

    QLineEdit *edt_ByDate = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

private:
    void BitBtn1Click();

    QDate m_date;
};
