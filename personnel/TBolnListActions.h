#pragma once

#include <functional>

#include <QString>

class DataSet;
class IMainFormView;
class TDolmOperator;

// What the buttons of the sick-leave certificates do, without widgets. The list is
// the window's dataset of the current person's certificates, which follows the
// sheet's current row; the shown month and the sheet are the view's (the main
// window); the engine is the open data folder's. The view and the engine outlive
// the object. The buttons check the month's lock before an action runs.
//
// After a certificate is stored or deleted, the sheet's current row goes into edit
// and is computed (CalcVedomRow with its notices shown); it stays in edit for the
// clerk to post.
class TBolnListActions
{
public:
    // Shows the certificate dialog on the list for the person's name and EGN; true
    // when the certificate was stored.
    using BolnListDialog = std::function<bool(const QString &Name, const QString &EGN, DataSet &List)>;

    TBolnListActions(DataSet &List, IMainFormView &View, TDolmOperator &Engine, BolnListDialog NewDialog,
                     BolnListDialog EditDialog);

    static const QString &DeleteQuestion();

    // "Нов болничен лист": a new certificate of the sheet's current person.
    bool NewBolnList();
    // "Редактиране": the list's current certificate.
    bool EditBolnList();
    // "Изтриване": after the question (Yes/No), the list's current certificate is
    // deleted.
    bool DeleteBolnList();

private:
    bool hasPerson() const;
    bool hasCertificate() const;
    bool runDialog(const BolnListDialog &Dialog);
    void recalcRow();

    DataSet &m_list;
    IMainFormView &m_view;
    TDolmOperator &m_engine;
    BolnListDialog m_newDialog;
    BolnListDialog m_editDialog;
};
