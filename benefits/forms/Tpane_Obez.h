#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include "TPersonPane.h"

class DataSet;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// What the benefits pane takes from the main window: the payroll sheet (positioned on
// the person), the window's benefits dataset, its lock check and its shown month.
struct TObezPaneHost {
    DataSet &Vedom;
    DataSet &Obez;
    // True when the shown month is locked (the window has warned).
    std::function<bool()> IsEditLocked;
    // The shown month, as its first day.
    std::function<QDate()> MonthDate;
    // The person's name; empty: the sheet row's Ime.
    std::function<QString()> PersonName = {};
    // True lists deductions; empty: benefits.
    std::function<bool()> Udrujka = {};
};

// The docked pane "Обезщетения": the current person's benefit records of the shown
// month, with new, edit and delete. The list is the host's benefits dataset, which
// the pane reopens for the sheet's current row.
class Tpane_Obez : public QWidget, public TPersonPane
{
    Q_OBJECT
public:
    explicit Tpane_Obez(TObezPaneHost Host, QWidget *parent = nullptr);
    ~Tpane_Obez() override;

    // A pane inside a dock widget titled "Обезщетения", parented to the window.
    static Tpane_Obez *CreateDocked(TObezPaneHost Host, QWidget *mainWindow);

    void SetEGN(const QString &EGN) { m_egn = EGN; }
    void SetGodinaMesec(const QDate &Month) { m_godinaMesec = Month; }
    void SetVedomID(int VedomID) { m_vedomId = VedomID; }
    QString EGN() const { return m_egn; }
    QDate GodinaMesec() const { return m_godinaMesec; }
    int VedomID() const { return m_vedomId; }

    // Takes the month, EGN, name and ID of the sheet's current row and reopens the list.
    void RefreshObezList();
    void Refresh() override { RefreshObezList(); }
    // A record changed outside the pane: the list is reopened while the pane is shown.
    void BenefitsChanged();

    void btn_newClick();     // "Ново..."
    void btn_EditClick();    // "Редактиране"
    void SpeedButton3Click(); // "Триене"

    QLabel *lbl_SluzName = nullptr;
    QTableView *grid = nullptr;
    QPlainTextEdit *memo_Ime = nullptr;
    QPushButton *btn_new = nullptr;
    QPushButton *btn_Edit = nullptr;
    QPushButton *SpeedButton3 = nullptr;

private:
    // The values of the sheet's current row.
    void takeRow();
    void reopen();
    void listChanged();
    // The record chosen in the grid; 0 when the list is empty.
    int chosenID();

    TObezPaneHost m_host;
    QString m_egn;
    QDate m_godinaMesec;
    int m_vedomId = 0;
};
