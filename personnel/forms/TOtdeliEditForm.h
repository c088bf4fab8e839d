#pragma once

#include <QDialog>

class DataSet;
class DataSetModel;
class QPushButton;
class QTableView;

// "Отдели": the departments of the firm, or the member firms of an insurance fund
// with their identifier, activity code and activity row number, edited in place in
// the data module's table tblOtdeli. Created, shown modally and freed by the caller.
class TOtdeliEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TOtdeliEditForm(QWidget *parent = nullptr);
    ~TOtdeliEditForm() override;

    // The navigator's buttons.
    void btn_InsertClick();  // "Нов запис"
    void btn_DeleteClick();  // "Изтриване": asks first
    void btn_PostClick();    // "Запис"
    void btn_CancelClick();  // "Отказ"

    // Closing while a row is entered or changed asks whether to store it: Yes posts
    // (a refused post keeps the window open), No cancels the change.
    void done(int result) override;

    QTableView *grid_Otdeli = nullptr;
    QPushButton *btn_Insert = nullptr;
    QPushButton *btn_Delete = nullptr;
    QPushButton *btn_Post = nullptr;
    QPushButton *btn_Cancel = nullptr;
    QPushButton *btn_Exit = nullptr;

private:
    void addFundColumns();
    void dataSetChanged();
    bool editing() const;

    DataSet &m_table;
    DataSetModel *m_model = nullptr;
};
