#pragma once

#include <QDialog>

#include "DocFormServices.h"
#include "DopSpor.h"
#include "FolderDb.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TQdDateEdit;

// "Допълнително споразумение": an additional agreement to the person's labour
// contract, numbered among the agreements; "Създаване" checks it and opens the new
// document in the editor, which stores it.
class TEnterDopSporForm : public QDialog
{
    Q_OBJECT
public:
    TEnterDopSporForm(const FolderDb &Db, const QString &EGN, const QString &Name,
                      TDocFormServices Services = TDocFormServices::Real(), QWidget *Parent = nullptr);

    // The dialog for the person on the data module's folder; true when the agreement was made.
    static bool Execute(const QString &EGN, const QString &Name, QWidget *Parent = nullptr);

    // What the dialog holds.
    TDopSporInput Input() const;
    // "Създаване".
    void Create();
    // "избор на нова длъжност".
    void ChooseDlj();

    QLabel *lbl_Last = nullptr;
    QLineEdit *ed_spor_nomer = nullptr;
    TQdDateEdit *ed_spor_data = nullptr;
    QLineEdit *ed_td_nomer = nullptr;
    TQdDateEdit *ed_td_data = nullptr;
    QCheckBox *chk_Dlj = nullptr;
    QLineEdit *ed_nkpd = nullptr;
    QLabel *lbl_Dlj = nullptr;
    QPushButton *btn_Dlj = nullptr;
    QCheckBox *chk_Vuznagr = nullptr;
    QLineEdit *ed_vuznagr = nullptr;
    QCheckBox *chk_Procent = nullptr;
    QLineEdit *ed_procent = nullptr;
    QCheckBox *chk_Chasa = nullptr;
    QLineEdit *ed_chasa = nullptr;
    QCheckBox *chk_Srok = nullptr;
    TQdDateEdit *ed_srok = nullptr;
    QCheckBox *chk_Predizv = nullptr;
    QLineEdit *ed_predizv = nullptr;
    QCheckBox *chk_Otpusk = nullptr;
    QLineEdit *ed_otpusk = nullptr;
    QPushButton *btn_Create = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    void SetDljName(const QString &Name);

    FolderDb m_db;
    TDocFormServices m_services;
    QString m_egn;
    QString m_name;
    QString m_dljName;
};
