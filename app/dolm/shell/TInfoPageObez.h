#pragma once

#include <QWidget>

class DataSet;
class DataSetModel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// The pages "Obez" and "Udruj" of the information bar: the current person's
// benefits or deductions (the window's benefits dataset) in a read-only grid, the
// chosen kind's name, and the buttons new, edit and delete, which the window wires.
class TInfoPageObez : public QWidget
{
    Q_OBJECT
public:
    TInfoPageObez(DataSet &obez, bool udrujka, QWidget *parent = nullptr);
    ~TInfoPageObez() override;

    bool Udrujka() const { return m_udrujka; }
    // The record chosen in the grid; 0 when the list is empty or closed.
    int ChosenID() const;

    QTableView *grid = nullptr;
    QPlainTextEdit *memo_Ime = nullptr;
    QPushButton *btn_New = nullptr;
    QPushButton *btn_Edit = nullptr;
    QPushButton *btn_Delete = nullptr;

private:
    void listChanged();

    DataSet &m_obez;
    bool m_udrujka;
    DataSetModel *m_model = nullptr;
};
