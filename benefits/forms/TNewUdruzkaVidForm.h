#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Нов вид удръжка": a deduction kind's name, model and taxation. "Запис" checks the
// name and the model.
class TNewUdruzkaVidForm : public QDialog
{
    Q_OBJECT
public:
    explicit TNewUdruzkaVidForm(QWidget *parent = nullptr);

    // Stores the model and selects its item (the first item when it is not offered).
    void SetInternalVid(int InternalVid);
    int InternalVid() const { return m_internalVid; }

    QComboBox *edt_InternalVid = nullptr;
    QLabel *lbl_Desc = nullptr;
    QLineEdit *edt_Name = nullptr;
    QRadioButton *rb_DOD = nullptr;
    QRadioButton *rb_NotDOD = nullptr;
    QRadioButton *rb_Li4Udruj = nullptr;
    QPushButton *btn_Save = nullptr;
    QPushButton *BitBtn2 = nullptr;

private:
    void modelChosen(int Index);
    void btn_SaveClick();

    int m_internalVid = 0;
    QList<int> m_models;
};
