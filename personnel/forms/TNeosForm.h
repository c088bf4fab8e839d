#pragma once

#include <memory>

#include <QDialog>

#include "TPersonPane.h"

class DataSet;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class TNeosMembers;

// The window "Въвеждане на неосигурени членове на семейството": the uninsured family
// members of the person of a payroll row in a month, with "Нов...", "Редактиране",
// "Триене" and "Добре". In a locked month (of MainForm()) it only shows them.
class TNeosForm : public QDialog, public TPersonPane
{
    Q_OBJECT
public:
    // Vedom: the payroll rows positioned on the person's row (open).
    TNeosForm(DataSet &Vedom, int Year, int Month, QWidget *parent = nullptr);
    ~TNeosForm() override;

    TNeosMembers &Members() { return *m_members; }
    // Shows the members' count and list again and enables the buttons that apply.
    void Refresh() override { updateControls(); }

    void btn_NewClick();     // "Нов..."
    void btn_EditClick();    // "Редактиране"
    void btn_DeleteClick();  // "Триене"

    QLabel *lbl_Broi = nullptr;
    QStackedWidget *pages = nullptr;
    QTableView *grid = nullptr;
    QLabel *pan_Empty = nullptr;
    QPushButton *btn_New = nullptr;
    QPushButton *btn_Edit = nullptr;
    QPushButton *btn_Delete = nullptr;
    QPushButton *btn_OK = nullptr;

private:
    void updateControls();

    DataSet &m_vedom;
    std::unique_ptr<TNeosMembers> m_members;
};

// The window of uninsured family members of the current row of the dataset for the
// month, shown modally. Raises EAssertionFailed "AdsVedom is NULL" without a dataset
// and "AdsVedom is not Active" when it is closed.
void ShowNeosForm(DataSet *AdsVedom, int Year, int Month, QWidget *parent = nullptr);
