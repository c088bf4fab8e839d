#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include "DeteRules.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TQdDateEdit;

// The child dialog ("Ново дете", in edit mode "Редактиране"): birth date, the sick
// leave for pregnancy and birth with its day counter, the transfer date of the
// maternity leave, the order number and whether the parent raises the child. The
// caller fills it through the setters, shows it modally and reads the values back
// after OK. A date left empty is the zero date.
class TNewDeteDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TNewDeteDlg(QWidget *parent = nullptr);

    void SetBirthDate(const QDate &Date);
    void SetOtpuskaOt(const QDate &Date);
    void SetOtpuskaDo(const QDate &Date);
    void SetMalkoDete(bool Value);
    void SetMai4End(const QDate &Date);
    void SetNomer(const QString &Nomer);
    void SetEditMode(bool Value);
    QDate BirthDate() const;
    QDate OtpuskaOt() const;
    QDate OtpuskaDo() const;
    bool MalkoDete() const;
    QDate Mai4End() const;
    QString Nomer() const;
    bool EditMode() const { return m_editMode; }

    void SetValues(const TDeteValues &Values);
    TDeteValues Values() const;

    // Shows the dialog on the values; true, with the values changed, after "Запис".
    static bool Execute(TDeteValues &Values, QWidget *parent = nullptr);

    // "Запис": the checks in order; the first failure is shown and focuses its field.
    void btn_OKClick();
    // Leaving the leave's first day fills its last day.
    void OtpuskaOtExit();

    TQdDateEdit *ed_BirthDate = nullptr;
    TQdDateEdit *ed_OtpuskaOt = nullptr;
    TQdDateEdit *ed_OtpuskaDo = nullptr;
    TQdDateEdit *ed_Mai4End = nullptr;
    QLabel *lbl_BrDni = nullptr;
    QLineEdit *ed_Nomer = nullptr;
    QCheckBox *cb_MalkoDete = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDays();
    QWidget *fieldOf(TDeteField Field) const;

    bool m_editMode = false;
};
