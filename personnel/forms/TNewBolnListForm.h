#pragma once

#include <QDate>
#include <QDialog>

#include "TFieldBinder.h"

class DataSet;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TQdDateEdit;

// "Нов болничен лист" / "Редактиране на болничен лист": one sick-leave certificate of
// a person, edited in the list of the person's certificates it is given. The fields
// are bound to the list's current certificate; only "Добре" stores it, after the
// checks; every other way of closing cancels it.
class TNewBolnListForm : public QDialog
{
    Q_OBJECT
public:
    // Appends a certificate of the EGN to the list; true when it was stored.
    static bool NewBolnList(const QString &Name, const QString &EGN, DataSet &List, QWidget *parent = nullptr,
                            const QDate &Today = QDate::currentDate());
    // Edits the list's current certificate; true when it was stored.
    static bool EditBolnList(const QString &Name, const QString &EGN, DataSet &List, QWidget *parent = nullptr);

    TNewBolnListForm(const QString &Name, const QString &EGN, DataSet &List, QWidget *parent = nullptr);
    ~TNewBolnListForm() override;

    void done(int result) override;

    QLineEdit *ed_EGN = nullptr;
    QLineEdit *ed_Ime = nullptr;
    TQdDateEdit *ed_FromDate = nullptr;
    TQdDateEdit *ed_ToDate = nullptr;
    QLineEdit *ed_ListNomer = nullptr;
    QLineEdit *ed_ListSeria = nullptr;
    QSpinBox *ed_ListGodina = nullptr;
    QCheckBox *cb_Continuation = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    // Shows the list's current certificate, which is in edit or insert.
    void showCertificate();
    void btn_OKClick();

    DataSet &m_list;
    TFieldBinder m_binder;
};
