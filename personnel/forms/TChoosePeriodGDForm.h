#pragma once

#include "TChoosePeriodForm.h"

class QComboBox;

// "Изберете период" of the civil-contract sheet: the period chooser with the list
// "За отдел:" (an empty first item for every department, then each department by
// name), filled afresh each time it is shown.
class TChoosePeriodGDForm : public TChoosePeriodForm
{
    Q_OBJECT
public:
    explicit TChoosePeriodGDForm(QWidget *parent = nullptr);
    ~TChoosePeriodGDForm() override;

    void SetGodina(int Godina) { SetYear(Godina); }
    void SetMesec(int Mesec) { SetMonth(Mesec); }
    int Godina() const { return Year(); }
    int Mesec() const { return Month(); }
    // The chosen department's ID; 0 for the empty item.
    int Otdel() const;

    // Shows the chooser preset with the period, the hint taken from the source;
    // true and the period and department chosen on "Добре".
    static bool ChoosePeriodGD(QWidget *parent, TPeriodSource Source, int &Godina, int &Mesec, int &Otdel);

    QComboBox *OtdelBox() const { return cb_Otdel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TChoosePeriodGDForm(QWidget *parent, QComboBox *otdel);
    void fillDepartments();

    QComboBox *cb_Otdel;
};
