#pragma once

#include <QDialog>

#include "DocFormServices.h"
#include "FolderDb.h"
#include "ZapPrekr.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TQdDateEdit;

// "Нова заповед за прекратяване на трудов договор": an order ending the person's
// employment with the compensations due, numbered among the termination orders;
// "Създаване" checks it and opens the new document in the editor, which stores it.
class TEnterZapPrekrForm : public QDialog
{
    Q_OBJECT
public:
    TEnterZapPrekrForm(const FolderDb &Db, const QString &EGN, const QString &Name,
                       TDocFormServices Services = TDocFormServices::Real(), QWidget *Parent = nullptr);

    // The dialog for the person on the data module's folder; true when the order was made.
    static bool Execute(const QString &EGN, const QString &Name, QWidget *Parent = nullptr);

    TZapPrekrInput Input() const;
    void Create();
    // "Добавяне" (and Enter in the list): the list's text into the first row when it
    // is blank, else as a new last row; the list's text is emptied.
    void AddObezs();
    // Removes the current row; the only row is emptied instead.
    void RemoveObezs();

    QLabel *lbl_Na = nullptr;
    QLabel *lbl_Last = nullptr;
    QLineEdit *ed_prekr_nomer = nullptr;
    TQdDateEdit *ed_prekr_data = nullptr;
    QComboBox *cb_osnovanie = nullptr;
    TQdDateEdit *ed_prekr_ot_data = nullptr;
    QTableWidget *grid_Obezs = nullptr;
    QComboBox *cb_obezs = nullptr;
    QPushButton *btn_AddObezs = nullptr;
    QPushButton *btn_RemoveObezs = nullptr;
    QPushButton *btn_Create = nullptr;
    QPushButton *btn_Cancel = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void KeepOsnovanieArticle();

    FolderDb m_db;
    TDocFormServices m_services;
    QString m_egn;
    QString m_name;
};
