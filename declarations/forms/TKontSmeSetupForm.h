#pragma once

#include <QDialog>

#include "TKontSmeStore.h"

class QPushButton;
class QTableWidget;

// "Настройка на сметките": the account number of each of the 16 account variables.
// "Запис" refuses a value that is no positive whole number ("Изберете номер на
// сметка", the grid on that row), else stores the 16 rows and closes with OK.
class TKontSmeSetupForm : public QDialog
{
    Q_OBJECT
public:
    explicit TKontSmeSetupForm(FolderDb Db, QWidget *parent = nullptr);

    QTableWidget *Grid() const { return m_grid; }
    QPushButton *SaveButton() const { return btn_Save; }
    QPushButton *CancelButton() const { return btn_Cancel; }

private:
    void save();

    TKontSmeStore m_store;
    QTableWidget *m_grid = nullptr;
    QPushButton *btn_Save = nullptr;
    QPushButton *btn_Cancel = nullptr;
};
