#pragma once

#include <QDialog>

#include "TFieldBinder.h"

class DataSet;
class QLineEdit;
class QPushButton;

// "Банка": the name, branch, address and BIC of the current bank row of a dataset on
// dolmBanki, bound to the row. "Добре" refuses an empty name, branch or BIC with a
// warning and the focus on the box, else closes with OK; the caller posts or cancels.
class TEditBankaForm : public QDialog
{
    Q_OBJECT
public:
    explicit TEditBankaForm(DataSet &Bank, QWidget *parent = nullptr);
    ~TEditBankaForm() override;

    QLineEdit *ImeEdit() const { return edt_Ime; }
    QLineEdit *KlonEdit() const { return edt_Klon; }
    QLineEdit *AdresEdit() const { return edt_Adres; }
    QLineEdit *BicEdit() const { return edt_BIC; }
    QPushButton *OkButton() const { return btn_OK; }

private:
    void okClicked();

    TFieldBinder m_binder;
    QLineEdit *edt_Ime = nullptr;
    QLineEdit *edt_Klon = nullptr;
    QLineEdit *edt_Adres = nullptr;
    QLineEdit *edt_BIC = nullptr;
    QPushButton *btn_OK = nullptr;
};
