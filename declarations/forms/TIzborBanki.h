#pragma once

#include <optional>

#include <QDialog>

class DataSet;
class DataSetModel;
class QPushButton;
class QTableView;

// "Изберете банка": the banks of the data module's tblBanki that are not the payer's
// (the filter is removed again however the chooser closes). "Добре" (or a double
// click) takes only a bank with a valid BIC; "Нова банка" and "Редактиране" open the
// bank editor; "Изтриване" refuses a bank a recipient uses and asks before deleting.
class TIzborBanki : public QDialog
{
    Q_OBJECT
public:
    explicit TIzborBanki(QWidget *parent = nullptr);
    ~TIzborBanki() override;

    QTableView *Grid() const { return m_grid; }
    QPushButton *OkButton() const { return btn_OK; }
    QPushButton *NewButton() const { return btn_New; }
    QPushButton *EditButton() const { return btn_Edit; }
    QPushButton *DeleteButton() const { return btn_Delete; }

    // The ID of the current bank; 0 when there is none.
    int CurrentBankId() const;

private:
    void okClicked();
    void newClicked();
    void editClicked();
    void deleteClicked();
    void showCurrent();

    DataSet &m_banks;
    DataSetModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_New = nullptr;
    QPushButton *btn_Edit = nullptr;
    QPushButton *btn_Delete = nullptr;
};

// Shows the bank chooser; the ID of the chosen bank, 0 when cancelled.
int ChooseBankId(QWidget *Parent);
// The same, as the chosen bank's ID, or none when cancelled.
std::optional<int> ChooseBankBookmark(QWidget *Parent);
