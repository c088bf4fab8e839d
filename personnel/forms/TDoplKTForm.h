#pragma once

#include <array>

#include <QDialog>

#include "DataSet.h"
#include "TFieldBinder.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Доплащания по КТ": up to five supplement lines of a person and month, the
// person's dolmDKT row. Opening selects the row or appends one; "Запис" stores it and
// puts the payroll row in edit with the total and the night-work columns; every
// other way of closing drops what was not stored.
class TDoplKTForm : public QDialog
{
    Q_OBJECT
public:
    // Row: the payroll row; Owner: the group of owners (1), else of employees (2).
    TDoplKTForm(DataSet &Row, bool Owner, QWidget *parent = nullptr);

    // True when the user left with "Запис"; the payroll row is left in edit.
    static bool EditDoplKT(DataSet &Row, bool Owner, QWidget *parent = nullptr);

    // The person's dolmDKT row being edited.
    DataSet &Lines() { return m_lines; }

    // A kind chosen in a line's list (line 1..5).
    void KindChosen(int Line, int Index);
    // A line's hours left: the amounts computed, the total shown.
    void ChasaExit();
    // A line's amount left: the total shown.
    void SumaExit();
    void btn_OKClick();
    void reject() override;

    struct LineControls {
        QComboBox *kind = nullptr;
        QLineEdit *name = nullptr;
        QLineEdit *percent = nullptr;
        QLineEdit *hours = nullptr;
        QLineEdit *amount = nullptr;
    };
    std::array<LineControls, 5> lines;
    QLabel *lbl_Total = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    void showKinds();
    void showTotal();

    DataSet &m_row;
    DataSet m_lines;
    TFieldBinder m_binder;
};
