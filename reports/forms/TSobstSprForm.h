#pragma once

#include "TOtdelChoices.h"
#include "TPeriodDialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// "Суми по вид плащане": the month, the contracts (labour, with or without the
// benefits, or civil), the split of the self-insured owners and the department of
// the report of sums by payment type. The month and year boxes accept 1 to 12 and
// 1980 to 2050. "Обезщетения" can be chosen only for labour contracts.
class TSobstSprForm : public TPeriodDialog
{
    Q_OBJECT
public:
    explicit TSobstSprForm(QWidget *parent = nullptr);
    ~TSobstSprForm() override;

    // Store the value and show it in its box.
    void SetGodina(int Year) { setPeriodYear(Year); }
    void SetMesec(int Month) { setPeriodMonth(Month); }

    int Godina() const { return periodYear(); }
    int Mesec() const { return periodMonth(); }
    // After "Добре": the chosen department's ID, 0 for all.
    int Otdel() const { return m_otdel; }
    // The parts of the build: 3 labour contracts with the benefits, 1 without them,
    // 4 civil contracts.
    int Options() const;
    // Two sections; never for civil contracts.
    bool Split() const;

    using TPeriodDialog::edt_Mesec;
    using TPeriodDialog::edt_Godina;
    QRadioButton *rb_Trud = nullptr;
    QRadioButton *rb_Graz = nullptr;
    QCheckBox *cb_Obez = nullptr;
    QCheckBox *cb_SplitMode = nullptr;
    QComboBox *cb_Otdeli = nullptr;
    using TPeriodDialog::btn_OK;
    using TPeriodDialog::btn_Cancel;

protected:
    void showEvent(QShowEvent *event) override;
    void closing(int result) override;

private:
    int m_otdel = 0;
    TOtdelChoices m_otdelChoices;
};
