#pragma once

#include <QDialog>
#include <QHash>

#include "TFieldBinder.h"
#include "TPlatejni.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Платежни": the month's orders one at a time, with a navigator. An order added
// here gets the payer's data of the firm's own bank after the new-order defaults
// (the previous handler is put back when the form goes). The print buttons print
// the current order or all of the month; "Избор на банка на полутеля" fills the
// receiver's bank from the bank chooser.
class TPlat_EditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TPlat_EditForm(TPlatejni &Platejni, QWidget *parent = nullptr);
    ~TPlat_EditForm() override;

    // Navigator buttons by name: First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel.
    QToolButton *NavButton(const QString &name) const { return m_navigator.value(name); }
    // The edit of a field of the order.
    QLineEdit *Edit(const QString &fieldName) const { return m_edits.value(fieldName); }
    QPushButton *PrintOneButton() const { return btn_PrintOne; }
    QPushButton *PrintAllButton() const { return btn_PrintAll; }
    QPushButton *BankButton() const { return btn_Bank; }

    // The receiver's bank from a bank row (by ID) into the current order, put in edit.
    void SetReceiverBank(int BankId);

private:
    void buildFields(class QVBoxLayout *layout);
    void navigate(const QString &name);
    void print(int all);
    void chooseBank();
    void updateButtons();

    TPlatejni &m_platejni;
    TPlatejni::TNewOrder m_previousNewOrder;
    TFieldBinder m_binder;
    QHash<QString, QToolButton *> m_navigator;
    QHash<QString, QLineEdit *> m_edits;
    QPushButton *btn_PrintOne = nullptr;
    QPushButton *btn_PrintAll = nullptr;
    QPushButton *btn_Bank = nullptr;
};
