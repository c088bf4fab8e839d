#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// "Въвеждане на IBAN сметки": writes the revenue agency's accounts of the office of a
// town into the banks and recipients of the payment orders.
class TUtilSmqnaSmetkiForm : public QDialog
{
    Q_OBJECT
public:
    // The towns of the accounts' table, the town's item selected (none when it has
    // none).
    explicit TUtilSmqnaSmetkiForm(const QString &Town, QWidget *parent = nullptr);

    // Shows the dialog with the town preselected. The year changes nothing: there is
    // one table.
    static void EnterNapAccounts(int Year, const QString &Town, QWidget *parent = nullptr);

    // "Промяна": without a town the warning "Изберете град"; otherwise the accounts
    // are written and the dialog closes with OK. A failure is shown and keeps the
    // dialog open.
    void btn_OKClick();

    QComboBox *cb_Grad = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;
};
