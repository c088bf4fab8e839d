#pragma once

#include <QDate>
#include <QDialog>

#include "DataSet.h"

class DataSetModel;
class QLabel;
class QPushButton;
class QTableView;

// "Граждански договори": the civil contracts whose period overlaps a month, with
// their editor. Every post of a contract runs its calculation.
class TEnterGDForm : public QDialog
{
    Q_OBJECT
public:
    explicit TEnterGDForm(QWidget *parent = nullptr);
    ~TEnterGDForm() override;

    // Shows the list of the month modally.
    static void ShowGDList(int Godina, int Mesec, QWidget *parent = nullptr);
    // The same for the month of the date.
    static void ShowGDList(const QDate &Month, QWidget *parent = nullptr);

    // The month shown; setting either reopens the list.
    void SetGodina(int Godina);
    void SetMesec(int Mesec);
    int Godina() const { return m_godina; }
    int Mesec() const { return m_mesec; }

    DataSet &List() { return m_list; }
    QTableView *Grid() const { return grd_GD; }
    QPushButton *NewButton() const { return btn_New; }
    QPushButton *EditButton() const { return btn_Edit; }
    QPushButton *DeleteButton() const { return btn_Delete; }
    // Its menu: "Граждански договор", "Служебна бележка", "Сметка за изплатени суми"
    // of the current contract; nothing on an empty list.
    QPushButton *PrintButton() const { return btn_Print; }
    QPushButton *CloseButton() const { return btn_Close; }

private:
    void reopen();
    void newClick();
    void editClick();
    void deleteClick();
    void printDocument(int Document);

    DataSet m_list;
    DataSetModel *m_model = nullptr;
    int m_godina = 0;
    int m_mesec = 0;
    QLabel *lbl_Godina = nullptr;
    QLabel *lbl_Mesec = nullptr;
    QTableView *grd_GD = nullptr;
    QPushButton *btn_New = nullptr;
    QPushButton *btn_Edit = nullptr;
    QPushButton *btn_Delete = nullptr;
    QPushButton *btn_Print = nullptr;
    QPushButton *btn_Close = nullptr;
};
