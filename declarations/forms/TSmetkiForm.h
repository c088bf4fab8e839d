#pragma once

#include <QDialog>

#include "TSmetkiStore.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

// "Сметки за заплата": the persons' salary accounts for the mass-payment file. The
// list shows the stored accounts; a click on a row puts it into the boxes below,
// "Запиши" stores the boxes as the person's account (checked by TSmetkiStore; a
// refused account keeps the boxes as typed), "Изтрий" removes the account of the
// EGN in the box after a question.
class TSmetkiForm : public QDialog
{
    Q_OBJECT
public:
    TSmetkiForm(FolderDb Db, QWidget *parent = nullptr);
    ~TSmetkiForm() override;

    // Puts the EGN into its box with the person's stored account, when any.
    void StartWith(const QString &EGN);

    QTableWidget *List() const { return m_list; }
    QLineEdit *EgnEdit() const { return edt_EGN; }
    QLineEdit *IbanEdit() const { return edt_IBAN; }
    QLineEdit *BicEdit() const { return edt_BIC; }
    QLineEdit *BankEdit() const { return edt_BankName; }
    QPushButton *SaveButton() const { return btn_Save; }
    QPushButton *DeleteButton() const { return btn_Delete; }

private:
    void reload(const QString &current);
    void showRow(int row);
    void save();
    void remove();

    TSmetkiStore m_store;
    QList<TSmetka> m_accounts;
    QTableWidget *m_list = nullptr;
    QLineEdit *edt_EGN = nullptr;
    QLineEdit *edt_IBAN = nullptr;
    QLineEdit *edt_BIC = nullptr;
    QLineEdit *edt_BankName = nullptr;
    QPushButton *btn_Save = nullptr;
    QPushButton *btn_Delete = nullptr;
};
