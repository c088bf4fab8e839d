#pragma once

#include <QDate>
#include <QDialog>

#include "DataSet.h"
#include "TFieldBinder.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Наредител": the firm's own paying bank (the first dolmBanki row flagged
// Nareditel, made when there is none) shown without its "x" marks, the date and the
// place of submission and the box "Платежни по отдели". "Добре" runs the checks
// (CheckPodatel), stores "x" for the empty fields and saves the row; closing
// otherwise drops the changes.
class TPlat_PodatelForm : public QDialog
{
    Q_OBJECT
public:
    TPlat_PodatelForm(const FolderDb &Db, const QDate &Today, QWidget *parent = nullptr);
    ~TPlat_PodatelForm() override;

    // After "Добре": the place, the date (null when left blank) and the box.
    QString Place() const { return m_place; }
    QDate Date() const { return m_date; }
    bool PerDepartment() const;

    QLineEdit *ImeEdit() const { return edt_Ime; }
    QLineEdit *KlonEdit() const { return edt_Klon; }
    QLineEdit *AdresEdit() const { return edt_Adres; }
    QLineEdit *DateEdit() const { return edt_Date; }
    QLineEdit *PlaceEdit() const { return edt_Place; }
    QLineEdit *BicEdit() const { return edt_BIC; }
    QLineEdit *IbanEdit() const { return edt_IBAN; }
    QCheckBox *PerDepartmentBox() const { return chk_Otdeli; }
    QPushButton *OkButton() const { return btn_OK; }

    void reject() override;

private:
    void okClicked();

    DataSet m_bank;
    TFieldBinder m_binder;
    QDate m_today;
    QString m_place;
    QDate m_date;
    QLineEdit *edt_Ime = nullptr;
    QLineEdit *edt_Klon = nullptr;
    QLineEdit *edt_Adres = nullptr;
    QLineEdit *edt_Date = nullptr;
    QLineEdit *edt_Place = nullptr;
    QLineEdit *edt_BIC = nullptr;
    QLineEdit *edt_IBAN = nullptr;
    QCheckBox *chk_Otdeli = nullptr;
    QPushButton *btn_OK = nullptr;
};
