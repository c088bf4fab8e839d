#pragma once

#include <QDialog>

#include "DataSet.h"
#include "TFieldBinder.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Редактиране": the recipient of one paragraph code (its dolmParagraphs row): the
// recipient's name and IBAN are edited, the bank is changed through the bank chooser
// and saved at once. "Добре" refuses a missing bank and an invalid IBAN; closing
// otherwise drops the pending change.
class TEditParagraphForm : public QDialog
{
    Q_OBJECT
public:
    TEditParagraphForm(const FolderDb &Db, const QString &Code, QWidget *parent = nullptr);
    ~TEditParagraphForm() override;

    QLineEdit *PoluchEdit() const { return edt_Poluch; }
    QComboBox *IbanBox() const { return cb_IBAN; }
    QLabel *BankLabel() const { return lbl_Bank; }
    QLabel *BicLabel() const { return lbl_BIC; }
    QPushButton *ChangeBankButton() const { return btn_Bank; }
    QPushButton *OkButton() const { return btn_OK; }

    void reject() override;

private:
    void okClicked();
    void changeBank();
    void showBank();

    FolderDb m_db;
    DataSet m_row;
    TFieldBinder m_binder;
    QLineEdit *edt_Poluch = nullptr;
    QComboBox *cb_IBAN = nullptr;
    QLabel *lbl_Bank = nullptr;
    QLabel *lbl_BIC = nullptr;
    QPushButton *btn_Bank = nullptr;
    QPushButton *btn_OK = nullptr;
};

// Shows the recipient editor for the code; true when confirmed.
bool EditParagraph(QWidget *Parent, const QString &Code);
