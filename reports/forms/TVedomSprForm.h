#pragma once

#include <QList>
#include <QStringList>

#include "TOtdelChoices.h"
#include "TPeriodDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

// Справка "Ведомост": the period, the variant, the options and the department of the
// monthly payroll sheet. The month and year boxes are checked as the period dialog
// checks them (years 1990 to 2050); a refused box has its text selected. The department list and the ini file are those of the data
// module. The box of the self-insured part shows only while that part is installed
// (PrintSobstVedomost). "Без ЕГН-та" is kept in [Options] VedomNoEGN of "dolm.ini",
// written back whenever the dialog closes.
class TVedomSprForm : public TPeriodDialog
{
    Q_OBJECT
public:
    explicit TVedomSprForm(QWidget *parent = nullptr);
    ~TVedomSprForm() override;

    // Store the value and show it in its box.
    void SetGodina(int Year) { setPeriodYear(Year); }
    void SetMesec(int Month) { setPeriodMonth(Month); }

    // The period; after "Добре", the choices of the boxes.
    int Godina() const { return periodYear(); }
    int Mesec() const { return periodMonth(); }
    int Variant() const { return m_variant; }
    bool SumRows() const { return m_sumRows; }
    bool ShowNulls() const { return m_showNulls; }
    bool VedSobst() const { return m_vedSobst; }
    bool RowSpace() const { return m_rowSpace; }
    bool NoEGN() const { return m_noEGN; }
    // The chosen department's ID; 0 for all departments.
    int Otdel() const { return m_otdel; }

    // The sheet's options list of the choices: "NoEGN", "RowSpace" when chosen, and
    // always "otdel=" with the department's ID.
    QStringList Options() const;

    using TPeriodDialog::edt_Mesec;
    using TPeriodDialog::edt_Godina;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    QRadioButton *rb3 = nullptr;
    QCheckBox *cb_ShowNulls = nullptr;
    QCheckBox *cb_VedSobst = nullptr;
    QCheckBox *cb_NoEGN = nullptr;
    QCheckBox *cb_RowSpace = nullptr;
    QCheckBox *cb_SumRows = nullptr;
    QComboBox *cb_Otdeli = nullptr;
    using TPeriodDialog::btn_OK;
    using TPeriodDialog::btn_Cancel;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // After "Добре" the choices are taken; "Без ЕГН-та" is written back either way.
    void closing(int result) override;

private:
    void takeChoices();

    int m_variant = 1;
    bool m_sumRows = false;
    bool m_showNulls = false;
    bool m_vedSobst = false;
    bool m_rowSpace = false;
    bool m_noEGN = false;
    int m_otdel = 0;
    TOtdelChoices m_otdelChoices;
    QLabel *lbl_ShowNulls = nullptr;
    QLabel *lbl_VedSobst = nullptr;
};
