#pragma once

#include "TPeriodDialog.h"

class DataSetModel;
class QCheckBox;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QWidget;

// Справка "Фиш": the month of the payslips, every employee or one of the month's
// employees from the grid, the employer's part and the EGN line. The month and year
// boxes are checked as the period dialog checks them (years 1980 to 2050). The grid
// reads the month's employee rows into the data module's qryTemp1; a panel covers it
// while "За всички служители" is chosen. The grid follows the period: it is read
// again whenever the period changes while it shows.
class TSprFish : public TPeriodDialog
{
    Q_OBJECT
public:
    explicit TSprFish(QWidget *parent = nullptr);
    ~TSprFish() override;

    // Store the value and show it in its box; the person list is read again while it
    // shows.
    void SetGodina(int Year);
    void SetMesec(int Month);

    // The period; after "Покажи", the employee's number (0: every employee) and the
    // choices of the boxes.
    int Godina() const { return periodYear(); }
    int Mesec() const { return periodMonth(); }
    int Nomer() const { return m_nomer; }
    bool WithSobst() const { return m_withSobst; }
    bool WithEGN() const { return m_withEGN; }

    using TPeriodDialog::edt_Mesec;
    using TPeriodDialog::edt_Godina;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    QStackedWidget *pnl_Persons = nullptr;
    QWidget *pnl_Cover = nullptr;
    QTableView *grid_Persons = nullptr;
    QCheckBox *cb_Sobst = nullptr;
    QCheckBox *cb_WithEGN = nullptr;
    using TPeriodDialog::btn_OK;
    using TPeriodDialog::btn_Cancel;

protected:
    void closing(int result) override;

private:
    void rb1Click();
    void rb2Click();
    void loadPersons();
    // Reads the person list again when it shows another period than the boxes hold.
    void followPeriod();

    DataSetModel *m_model = nullptr;
    int m_loadedGodina = 0;
    int m_loadedMesec = 0;
    int m_nomer = 0;
    bool m_withSobst = false;
    bool m_withEGN = false;
};
