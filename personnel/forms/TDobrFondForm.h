#pragma once

#include <QDialog>

#include "TDobrFondEditor.h"

class DataSet;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Лични вноски за добр. осиг. или застраховка": a payroll row's voluntary pension,
// health and unemployment contributions and life insurance. The checks and amounts
// are TDobrFondEditor's; "Добре" (disabled in a locked month) writes the four kinds
// into the row and leaves it in edit for the caller to post.
class TDobrFondForm : public QDialog
{
    Q_OBJECT
public:
    TDobrFondForm(DataSet &Row, bool Locked, QWidget *parent = nullptr);

    // True when the user left with "Добре".
    static bool EditDobrFond(int Year, int Month, bool Locked, DataSet &Row, QWidget *parent = nullptr);

    // A field of the selected kind left: its check, the message of a failure, the
    // fields and the grid shown again.
    void PercentExit();
    void Percent2Exit();
    void OtRabotExit();
    // A kind chosen in the grid (0-based); the selection returns when the selected
    // kind's fields fail.
    void KindSelected(int Index);
    void btn_OKClick();

    QLabel *lbl_Base = nullptr;
    QTableWidget *grid = nullptr;
    QLineEdit *ed_Percent = nullptr;
    QLineEdit *ed_PrediDOD = nullptr;
    QLineEdit *ed_Percent2 = nullptr;
    QLineEdit *ed_SledDOD = nullptr;
    QLineEdit *ed_OtRabot = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    void leave(TDobrFondEditor::Field Which, QLineEdit *Edit);
    void showKind();
    void showGrid();

    DataSet &m_row;
    TDobrFondEditor m_editor;
    bool m_selecting = false;
};
