#pragma once

#include <QDate>
#include <QDialog>

#include "TQdDateEdit.h"

class QPushButton;

// "Заплатите за изплатени на дата": the date on which a month's pay was paid out;
// the empty date is allowed (shown blank).
class TIzplatNaForm : public QDialog
{
    Q_OBJECT
public:
    explicit TIzplatNaForm(QWidget *parent = nullptr);
    ~TIzplatNaForm() override;

    // The date shown; the empty date (or a null date) shows blank.
    void SetDate(const QDate &date);
    // The chosen date; the empty date when blank.
    QDate Date() const;

    TQdDateEdit *DateEdit() const { return dt_IzplatNa; }
    QPushButton *SaveButton() const { return btn_Save; }
    QPushButton *CancelButton() const { return btn_Cancel; }

private:
    TQdDateEdit *dt_IzplatNa = nullptr;
    QPushButton *btn_Save = nullptr;
    QPushButton *btn_Cancel = nullptr;
};

// Shows the stored pay date of the month (any day of it) and, on "Запис", stores the
// chosen date in the month's record through the payroll engine: true and the date.
// On "Отказ": false and the empty date; nothing is stored.
bool ExecuteIzplatNa(const QDate &month, QDate &date);
