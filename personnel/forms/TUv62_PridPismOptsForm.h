#pragma once

#include <QDialog>

struct TUv62PridPismInfo;
class QLineEdit;
class QPushButton;

// "Придружително писмо": the numbers of regular, corrective and deleting
// notifications for the cover letter, and the choice of the authorised person.
class TUv62_PridPismOptsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TUv62_PridPismOptsForm(const TUv62PridPismInfo &Counts, QWidget *parent = nullptr);

    // Shows the dialog prefilled with the counts; on "Добре" writes the three numbers
    // into them and gives true.
    static bool Execute(TUv62PridPismInfo &Counts, QWidget *parent = nullptr);

    // The numbers entered; valid after the dialog was accepted.
    TUv62PridPismInfo Counts() const;

    QLineEdit *RedovniEdit() const { return edt_Redovni; }
    QLineEdit *KorekciiEdit() const { return edt_Korekcii; }
    QLineEdit *ZalichavEdit() const { return edt_Zalichav; }
    QPushButton *UplnButton() const { return btn_Upln; }
    QPushButton *OkButton() const { return btn_OK; }
    QPushButton *CancelButton() const { return btn_Cancel; }

    void accept() override;

private:
    QLineEdit *edt_Redovni = nullptr;
    QLineEdit *edt_Korekcii = nullptr;
    QLineEdit *edt_Zalichav = nullptr;
    QPushButton *btn_Upln = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;
};
