#pragma once

#include <memory>

#include <QColor>

#include "TObezOptionsForm.h"

class QFrame;
class QLabel;
class QTableWidget;
class TPastMonthsTable;

// "Информация за месеците": the six months before the benefit's month of a person,
// with the months this payroll does not hold entered by hand. "Добре" checks the
// hand-entered rows and saves them as the person's list of hand-entered months;
// "Печат" shows the table as a text report. Works on the data module's folder,
// engine and preview.
class TBolnOptionsForm : public TObezOptionsForm
{
    Q_OBJECT
public:
    // The colour of hand-entered cells and of Shape1.
    static QColor ManualColor() { return QColor(240, 251, 255); }

    explicit TBolnOptionsForm(QWidget *parent = nullptr);
    ~TBolnOptionsForm() override;

    // The window for the person and month, without a record; true on OK.
    static bool Execute(const QDate &Month, const QString &EGN, QWidget *Parent = nullptr);

    QTableWidget *grid_Meseci = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Shape1 = nullptr;
    QPushButton *btn_Print = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void showTotals();
    void setColumnWidths();
    void BitBtn1Click();
    void btn_PrintClick();

    std::unique_ptr<TPastMonthsTable> m_table;
    bool m_filling = false;
};
