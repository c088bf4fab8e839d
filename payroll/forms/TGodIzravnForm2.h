#pragma once

#include <QDate>
#include <QDialog>

#include "TGodIzravn.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

// "Годишно изравняване": the employees of the application month, each person's
// months of the equalisation period with the overrides, the children's relief, the
// totals, the statement and "Запис". The window only wires TGodIzravn, on the data
// module's folder, engine and preview.
class TGodIzravnForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TGodIzravnForm2(const QDate &AppMonth, QWidget *parent = nullptr);
    ~TGodIzravnForm2() override;

    // Shows the window for the application month modally.
    static void Execute(const QDate &AppMonth);

    TGodIzravn &Logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPerson(int index);
    void showPeriod();
    void showGrid();
    void showTotals();
    void cellEdited(int row, int column);
    void movePeriod(bool first, int delta);

    TGodIzravn m_logic;
    bool m_loaded = false;
    bool m_filling = false;
    QListWidget *lb_Sluz = nullptr;
    QTableWidget *grid_Meseci = nullptr;
    QLineEdit *edt_OtMesec = nullptr, *edt_DoMesec = nullptr;
    QToolButton *m_up1 = nullptr, *m_down1 = nullptr, *m_up2 = nullptr, *m_down2 = nullptr;
    QCheckBox *cb_BezIzrav = nullptr;
    QWidget *pan_Izrav = nullptr;
    QLineEdit *edt_BrDeca = nullptr, *edt_OblDeca = nullptr;
    QLabel *lb_GodOblDohod = nullptr, *lb_GodVnesenDOD = nullptr, *lb_GodDuljDOD = nullptr, *lb_Izrav = nullptr;
    QPushButton *BitBtn1 = nullptr, *btn_Print = nullptr, *btn_Save = nullptr, *btn_Close = nullptr;
};

// The key filter of the amount cells: "," becomes "."; only digits, "-", "." and
// backspace pass.
void IzravnAmountKeyFilter(QWidget *control, int maxLength, QChar &key);

// The command "Годишно изравняване": the window for the main window's shown month,
// then the sheet is reread keeping its current row.
void RunGodIzravnCommand();
