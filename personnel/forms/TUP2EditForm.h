#pragma once

#include <QDialog>

#include "FolderDb.h"
#include "TUP2Certificate.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "Удостоверение УП-2": the certificate's header and its months, all editable
// (years, months, days and income of each month; position, hours per day, the
// totals and the notes). "Запиши" stores the certificate with its months in one
// transaction; a refused save (a bad amount, rows that do not sum to the total)
// shows its message and keeps everything as typed.
class TUP2EditForm : public QDialog
{
    Q_OBJECT
public:
    TUP2EditForm(FolderDb Db, TUP2Certificate Certificate, const QString &PersonName, QWidget *parent = nullptr);
    ~TUP2EditForm() override;

    const TUP2Certificate &Certificate() const { return m_certificate; }

    QTableWidget *Rows() const { return grd_Rows; }
    QLineEdit *DlujnostEdit() const { return edt_Dlujnost; }
    QLineEdit *DohodEdit() const { return edt_Dohod; }
    QPlainTextEdit *NotesEdit() const { return mem_Notes; }
    QPushButton *SaveButton() const { return btn_Save; }

private:
    void save();
    // The widgets' values into the certificate; false after the message for a bad amount.
    bool collect(TUP2Certificate &Certificate) const;

    FolderDb m_db;
    TUP2Certificate m_certificate;
    QTableWidget *grd_Rows = nullptr;
    QLineEdit *edt_Dlujnost = nullptr;
    QSpinBox *spn_Chasa = nullptr;
    QSpinBox *spn_gg = nullptr;
    QSpinBox *spn_mm = nullptr;
    QSpinBox *spn_dd = nullptr;
    QLineEdit *edt_Dohod = nullptr;
    QPlainTextEdit *mem_Notes = nullptr;
    QPushButton *btn_Save = nullptr;
};
