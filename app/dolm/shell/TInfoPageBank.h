#pragma once

#include <QWidget>

class DataSet;
class QCheckBox;
class QLabel;
class QLineEdit;
class TFieldBinder;

// The page "BankSettings" of the information bar: the way of payment of the sheet's
// current row, bound to its fields. The amount kept from the bank shows only while
// the payment goes by bank.
class TInfoPageBank : public QWidget
{
    Q_OBJECT
public:
    TInfoPageBank(DataSet &vedom, QWidget *parent = nullptr);
    ~TInfoPageBank() override;

    // Shows the row (the page's refresh routine).
    void ShowBankInfo();

    QCheckBox *cb_BankPay = nullptr;
    QLabel *lbl_Remaining = nullptr;
    QLineEdit *edt_Remaining = nullptr;

private:
    void showRemaining();

    DataSet &m_vedom;
    TFieldBinder *m_binder = nullptr;
};
