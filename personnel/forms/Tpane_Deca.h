#pragma once

#include <QWidget>

#include "TPersonPane.h"

class DataSet;
class QLabel;
class QPushButton;
class QTableView;
class TDecaActions;

// The children pane ("Деца"): the children of the payroll sheet's current person in a
// read-only grid, with "Ново дете", "Редактиране", "Изтриване" and "Болнични за
// раждане". It is a plain widget, docked by the main window into its bottom pane
// (the side-bar button "Майчинство"). The grid shows the children dataset given at
// construction, the window's table of the current person's children, which follows
// the sheet's current row; the pane adds no requery of its own. The shown month, its
// lock and the sheet come from MainForm().
class Tpane_Deca : public QWidget, public TPersonPane
{
    Q_OBJECT
public:
    explicit Tpane_Deca(DataSet &Deca, QWidget *parent = nullptr);
    ~Tpane_Deca() override;

    // The person's name after "Деца на:".
    void SetSluzName(const QString &Name);
    // "Ново дете" works only while the sheet has rows.
    void SetSheetEmpty(bool Empty);
    // "Болнични за раждане" is shown for years up to 2007.
    void SetGodina(int Year);
    // Takes the shown year, the current row's name and whether the sheet is empty from
    // MainForm(); for the window's signals (sheet opened, current row changed, sheet
    // emptied or filled).
    void Refresh() override;

    void btn_NewClick();     // "Ново дете"
    void btn_EditClick();    // "Редактиране"
    void btn_DeleteClick();  // "Изтриване"
    void btn_BolnClick();    // "Болнични за раждане"

    QLabel *lbl_SluzName = nullptr;
    QTableView *grid = nullptr;
    QPushButton *btn_New = nullptr;
    QPushButton *btn_Edit = nullptr;
    QPushButton *btn_Delete = nullptr;
    QPushButton *btn_Boln = nullptr;

signals:
    // After each of the four actions: the benefits list may refresh.
    void childrenChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateButtons();
    void fitLastColumn();
    // Runs an action on MainForm() and the data module's engine; the grid is disabled
    // meanwhile when asked and enabled again in every case; errors reach the
    // application-wide handler.
    void runAction(bool (TDecaActions::*Action)(), bool DisableGrid);

    DataSet &m_deca;
    bool m_sheetEmpty = true;
};
