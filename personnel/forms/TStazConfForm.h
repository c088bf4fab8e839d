#pragma once

#include <QDialog>

#include "TFieldBinder.h"

class DataSet;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TQdDateEdit;

// "Трудов стаж и процент за клас": a payroll row's length of service and class
// percentage, edited on the row itself. Opened, the row is put in edit with the
// presets (PresetStazConf); "Добре" (disabled in a locked month) posts it, every
// other way of closing cancels the row's edit.
class TStazConfForm : public QDialog
{
    Q_OBJECT
public:
    TStazConfForm(DataSet &Row, bool Locked, QWidget *parent = nullptr);

    static void EditStazConf(DataSet &Row, bool Locked, QWidget *parent = nullptr);

    // The coefficient button clicked, the current years or the coefficient left:
    // with the coefficient button checked, the percentage is recomputed.
    void KoefTrigger();
    // "Преизчисляване": the current service counted, then the percentage.
    void btn_RecalcClick();
    // The known days left: the current service is counted when it is all 0.
    void BegDniExit();
    // "Добре": the way of the percentage written and the row posted.
    void btn_OKClick();
    void reject() override;

    QLabel *lbl_Ime = nullptr;
    QLabel *lbl_Mesec = nullptr;
    QLabel *lbl_Godina = nullptr;
    TQdDateEdit *ed_BegDate = nullptr;
    QLineEdit *ed_BegGodini = nullptr;
    QLineEdit *ed_BegMeseci = nullptr;
    QLineEdit *ed_BegDni = nullptr;
    QLineEdit *ed_CurGodini = nullptr;
    QLineEdit *ed_CurMeseci = nullptr;
    QLineEdit *ed_CurDni = nullptr;
    QRadioButton *rb_Manual = nullptr;
    QRadioButton *rb_Koef = nullptr;
    QLineEdit *ed_Koef = nullptr;
    QLineEdit *ed_Proc = nullptr;
    QPushButton *btn_Recalc = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    void showWay();
    void cancelRow();

    DataSet &m_row;
    TFieldBinder m_binder;
};
