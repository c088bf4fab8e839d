#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Нов вид обезщетение": a benefit kind's name, texts for the payroll sheet, model,
// taxes and budget paragraph. "Запис" checks the name, the texts and the model.
class TNewObezVidForm : public QDialog
{
    Q_OBJECT
public:
    explicit TNewObezVidForm(QWidget *parent = nullptr);

    // Stores the model and selects its item (the first item when it is not offered).
    void SetInternalVid(int InternalVid);
    int InternalVid() const { return m_internalVid; }

    QComboBox *edt_InternalVid = nullptr;
    QLabel *lbl_Desc = nullptr;
    QLineEdit *edt_Name = nullptr;
    QLineEdit *edt_TextBrDni = nullptr;
    QLineEdit *edt_TextSuma = nullptr;
    QCheckBox *cb_ObSocOs = nullptr;
    QCheckBox *cb_ObDZPO = nullptr;
    QCheckBox *cb_ObZOV = nullptr;
    QCheckBox *cb_ObDOD = nullptr;
    QGroupBox *gb_TegPar = nullptr;
    QLineEdit *edt_TegPar = nullptr;
    QLineEdit *edt_TegParIme = nullptr;
    QPushButton *btn_save = nullptr;
    QPushButton *BitBtn2 = nullptr;

private:
    void modelChosen(int Index);
    void btn_saveClick();

    int m_internalVid = 0;
    QList<int> m_models;
};
