#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QDialog>

#include "IAttendanceMonthForm.h"
#include "TPrisMonth.h"

class DataSetModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDolmOperator;
class TFieldBinder;
class QTableView;
class TPrisGrid;

// "Присъствени форми": the month's attendance table, filled from the payroll rows,
// with the days each person still has to place and the light of the whole month.
class TPrisForm : public QDialog, public IAttendanceMonthForm
{
    Q_OBJECT
public:
    // Shows the month's table positioned on the person (the first row when absent)
    // modally; false, as the window has no OK.
    static bool ShowPrisForm(TDolmOperator &Operator, const QString &EGN, const QDate &Month,
                             QWidget *parent = nullptr);
    // The same preparation without showing; none when the preparation fails (the
    // error has gone to the application-wide handler).
    static std::unique_ptr<TPrisForm> CreatePrisForm(TDolmOperator &Operator, const QString &EGN,
                                                     const QDate &Month, QWidget *parent = nullptr);

    TPrisForm(TDolmOperator &Operator, QWidget *parent = nullptr);
    ~TPrisForm() override;

    void SetMonth(const QDate &Month);
    // Fills the month behind the progress window and goes to the person.
    void Prepare(const QString &EGN);

    bool AllCorrect() const override { return m_month.AllCorrect(); }
    void ShowModal() override;

    TPrisMonth &Month() { return m_month; }

    // "Изберете сортиране": by name (true) or by EGN; false when cancelled.
    static bool ChooseSorting(QWidget *parent, bool &ByName);

    // The day of a grid column (1-31); 0 for the other columns.
    static int DayOfColumn(int column);

    // Stores a pending edit and the [PrisForm] key as the window closes.
    void done(int result) override;

private:
    void buildGrid();
    void buildKinds();
    void buildOther();
    void fillDepartments();
    void departmentChosen(int index);
    void rowChanged();
    void showKinds();
    void showLight();
    void lightClicked();
    void showHelp();
    void printClick();
    void storePending();
    void dayAction(const std::function<bool()> &Action);

    friend class TPrisGrid;
    void dayClicked(int row, int day, bool right);
    void dayDoubleClicked(int row, int day);
    void restDayKey(int day);

    TDolmOperator &m_operator;
    TPrisMonth m_month;
    DataSetModel *m_model = nullptr;
    TFieldBinder *m_binder = nullptr;
    std::vector<int> m_departments; // ID of each item of the department box; -1: all
    bool m_moving = false;

public:
    QComboBox *cb_Otdel = nullptr;
    QToolButton *img_Light = nullptr;
    QPushButton *btn_Print = nullptr;
    QPushButton *btn_Help = nullptr;
    QTableView *grd_Pris = nullptr;
    QLabel *lbl_Unplaced = nullptr;
    QTableWidget *grd_Kinds = nullptr;
    QGroupBox *gb_Other = nullptr;
    QLineEdit *ed_Dlujnost = nullptr;
    QLineEdit *ed_SpisN = nullptr;
    QLineEdit *ed_ChovDni = nullptr;
    QLineEdit *ed_ChovChasa = nullptr;
    QLineEdit *ed_ChovChasaIzvunr = nullptr;
    QLineEdit *ed_ChovChasaNo6t = nullptr;
};
