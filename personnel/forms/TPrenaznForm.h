#pragma once

#include <functional>

#include <QDialog>

#include "Uved62Seams.h"

class DataSet;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class TPrenazn;

// The seniority dialog on a payroll row, read-only when locked.
using TEditStazConf = std::function<void(DataSet &Row, bool Locked)>;

// "Назначаване, освобождаване": the first and last working day of a person within
// the month and the art. 62 notification linked to the payroll row. The dialog binds
// its fields to TPrenazn and forwards its buttons; the row is stored only by "Добре"
// and "Тр. стаж", and every other way of closing drops what was changed.
class TPrenaznForm : public QDialog
{
    Q_OBJECT
public:
    // Opens the dialog on the month's payroll row with that number on the data
    // folder; true when the clerk left with "Добре". Without a notification list
    // "..." is hidden; without a seniority dialog "Тр. стаж" only saves.
    static bool EditPrenazn(int Year, int Month, bool Locked, int Nomer, TShowUv62List ShowUv62List = {},
                            TEditStazConf EditStazConf = {}, QWidget *parent = nullptr);

    TPrenaznForm(TPrenazn &Prenazn, TShowUv62List ShowUv62List, TEditStazConf EditStazConf,
                 QWidget *parent = nullptr);
    ~TPrenaznForm() override;

    void done(int result) override;

    QLabel *lbl_Mesec = nullptr;
    QLabel *lbl_Godina = nullptr;
    QLabel *lbl_Ime = nullptr;
    QLineEdit *ed_FirstDay = nullptr;
    QLineEdit *ed_LastDay = nullptr;
    QCheckBox *cb_HandSet = nullptr;
    QPushButton *btn_Staj = nullptr;
    QLabel *lbl_Periods = nullptr;
    QLineEdit *ed_Uv62 = nullptr;
    QPushButton *btn_Uv62List = nullptr;
    QPushButton *btn_Uv62Clear = nullptr;
    QTextBrowser *memo_Uv62 = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

    // Leaving a day field: the interval rule; false (field restored, focus kept)
    // when refused.
    bool DayFieldExit(QLineEdit *Field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDays();
    void refreshNotification();
    void btn_StajClick();
    void btn_OKClick();

    TPrenazn &m_prenazn;
    TShowUv62List m_showUv62List;
    TEditStazConf m_editStazConf;
};
