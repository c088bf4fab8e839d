#pragma once

#include <QDialog>
#include <QString>

#include "DataSet.h"

class DataSetModel;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

// The chooser "Годишна декларация 6 за самоосигуряващи се": the year, then one of
// the self-insured owners with rows in that year.
class TDekl6_SamoosigForm : public QDialog
{
    Q_OBJECT

public:
    TDekl6_SamoosigForm(const FolderDb &db, int currentYear, QWidget *parent = nullptr);
    ~TDekl6_SamoosigForm() override;

    // Year := 0 and EGN := empty first; true when the clerk pressed "Создаване" with
    // a valid year and an owner chosen: the year typed and the owner's EGN.
    static bool Execute(int &Year, QString &EGN, const FolderDb &db, QWidget *parent = nullptr);

    // The parts a test drives.
    QLineEdit *YearBox() const { return m_year; }
    QPushButton *ChooseButton() const { return m_choose; }
    QPushButton *CreateButton() const { return m_create; }
    QTableView *Grid() const { return m_grid; }
    QFrame *UpperPanel() const { return m_upper; }
    QFrame *LowerPanel() const { return m_lower; }
    int ChosenYear() const { return m_chosenYear; }
    QString ChosenEgn() const { return m_chosenEgn; }

private:
    void choose();
    void create();

    DataSet m_persons;
    DataSetModel *m_model = nullptr;
    QFrame *m_upper = nullptr;
    QFrame *m_lower = nullptr;
    QLineEdit *m_year = nullptr;
    QPushButton *m_choose = nullptr;
    QPushButton *m_create = nullptr;
    QTableView *m_grid = nullptr;
    int m_chosenYear = 0;
    QString m_chosenEgn;
};
