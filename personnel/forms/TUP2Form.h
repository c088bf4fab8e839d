#pragma once

#include <functional>

#include <QDialog>

#include "FolderDb.h"
#include "TUP2Certificate.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;
class TDolmOperator;

// "Нов УП-2": the person (by name and EGN, among the employee rows) and the period
// in whole months. "Добре" refuses a period that ends before it begins.
class TUP2NewForm : public QDialog
{
    Q_OBJECT
public:
    TUP2NewForm(const QList<TUP2Person> &Persons, const QDate &Month, QWidget *parent = nullptr);
    ~TUP2NewForm() override;

    QString EGN() const;
    QDate Beg() const;
    QDate End() const;

    QComboBox *PersonBox() const { return cmb_Person; }
    QDateEdit *BegEdit() const { return dte_Beg; }
    QDateEdit *EndEdit() const { return dte_End; }

    void done(int result) override;

private:
    QList<TUP2Person> m_persons;
    QComboBox *cmb_Person = nullptr;
    QDateEdit *dte_Beg = nullptr;
    QDateEdit *dte_End = nullptr;
};

// What the certificates' window prints with: the preview and the employer's block.
using TPrintUP2 = std::function<void(const TUP2Certificate &Certificate, const QString &PersonName)>;

// "Удостоверения УП-2": the stored certificates, newest first, with "Ново",
// "Редактиране", "Изтриване" (after a question) and "Печат".
class TUP2Form : public QDialog
{
    Q_OBJECT
public:
    TUP2Form(FolderDb Db, TDolmOperator &Engine, TPrintUP2 Print, const QDate &Month, QWidget *parent = nullptr);
    ~TUP2Form() override;

    QTableWidget *List() const { return grd_List; }
    QPushButton *NewButton() const { return btn_New; }
    QPushButton *EditButton() const { return btn_Edit; }
    QPushButton *DeleteButton() const { return btn_Delete; }
    QPushButton *PrintButton() const { return btn_Print; }

private:
    void reload(int currentId);
    int currentId() const;
    void newCertificate();
    void editCertificate();
    void deleteCertificate();
    void printCertificate();

    FolderDb m_db;
    TDolmOperator &m_engine;
    TPrintUP2 m_print;
    QDate m_month;
    QList<TUP2Certificate> m_list;
    QTableWidget *grd_List = nullptr;
    QPushButton *btn_New = nullptr;
    QPushButton *btn_Edit = nullptr;
    QPushButton *btn_Delete = nullptr;
    QPushButton *btn_Print = nullptr;
};
