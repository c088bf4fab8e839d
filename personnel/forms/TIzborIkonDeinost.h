#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

// "Избор на основна икономическа дейност": the rows of a year's list of main
// economic activities, to choose one by its number. The caller creates the picker,
// calls Choose and frees it.
class TIzborIkonDeinost : public QDialog
{
    Q_OBJECT
public:
    explicit TIzborIkonDeinost(QWidget *parent = nullptr);

    // Shows the list of the year (the year's item of "Година:", "2011" for a year
    // without one) with the first row numbered Current selected (when above 0). The
    // chosen row's number after "Добре" or a double click; -1 after "Отказ" or
    // without a chosen row.
    int Choose(int Year, int Current);

    // The rows of the year's list, "<number> - <name>"; a list that is not held is
    // refused with its warning and leaves the rows empty.
    void LoadYear(int Year);
    // The number of the selected row; -1 when none is.
    int SelectedNumber() const;

    QComboBox *cb_Godina = nullptr;
    QListWidget *lst_Deinosti = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;
};
