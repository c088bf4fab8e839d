#pragma once

#include <QDialog>

#include "DataSet.h"

class DataSetModel;
class QPushButton;
class QTableView;
struct TIzpulnitel;

// "Избор на изпълнител": the performers of civil contracts, with their editor, to
// choose one.
class TIzborIzpForm : public QDialog
{
    Q_OBJECT
public:
    explicit TIzborIzpForm(QWidget *parent = nullptr);
    ~TIzborIzpForm() override;

    // Opens the chooser on every performer; on "Избор" the chosen one is read into
    // the record, otherwise its ID becomes -1.
    static void ChooseIzpulnitel(TIzpulnitel &Izpulnitel, QWidget *parent = nullptr);
    // Copies the current row of a dataset over dolmNom into the record.
    static void ReadIzpulnitel(const DataSet &Query, TIzpulnitel &Izpulnitel);
    // The performer of the number; the chooser when no performer has it.
    static void FindIzpulnitel(int Number, TIzpulnitel &Izpulnitel, QWidget *parent = nullptr);
    // At least one contract refers to the performer.
    static bool IsIzpulnitelUsed(int Number);

    DataSet &Query() { return m_query; }
    QTableView *Grid() const { return grd_Izp; }
    QPushButton *NewButton() const { return btn_New; }
    QPushButton *EditButton() const { return btn_Edit; }
    QPushButton *DeleteButton() const { return btn_Delete; }
    QPushButton *ChooseButton() const { return btn_Izbor; }
    QPushButton *CancelButton() const { return btn_Cancel; }

    // A confirmed close needs a performer in the list.
    void done(int result) override;

private:
    void newClick();
    void editClick();
    void deleteClick();

    DataSet m_query;
    DataSetModel *m_model = nullptr;
    QTableView *grd_Izp = nullptr;
    QPushButton *btn_New = nullptr;
    QPushButton *btn_Edit = nullptr;
    QPushButton *btn_Delete = nullptr;
    QPushButton *btn_Izbor = nullptr;
    QPushButton *btn_Cancel = nullptr;
};
