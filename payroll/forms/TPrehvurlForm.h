#pragma once

#include <QDialog>

#include "PrehvurlInput.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Прехвърляне": the source month, the target range, how clashes are settled, what
// is copied and one person. "Копирай" closes it only when the input passes the
// checks (CheckPrehvurlInput); otherwise the warning is shown, the control named by
// the check gets the focus and every field stays as typed.
class TPrehvurlForm : public QDialog
{
    Q_OBJECT
public:
    explicit TPrehvurlForm(QWidget *parent = nullptr);
    ~TPrehvurlForm() override;

    void SetInput(const TPrehvurlInput &Input);
    TPrehvurlInput Input() const;
    // The settings the dialog was filled from, with the values entered once accepted.
    void SetSettings(const TPrehvurlSettings &Settings);
    const TPrehvurlSettings &Settings() const { return m_settings; }

    QPushButton *CopyButton() const { return BitBtn1; }
    QPushButton *CancelButton() const { return BitBtn2; }

private:
    void onCopy();

    TPrehvurlSettings m_settings;
    QLineEdit *edt_FromMesec = nullptr, *edt_FromGodina = nullptr;
    QLineEdit *edt_ToMesec_Beg = nullptr, *edt_ToGodina_Beg = nullptr;
    QLineEdit *edt_ToMesec_End = nullptr, *edt_ToGodina_End = nullptr;
    QRadioButton *m_ways[4] = {};
    QCheckBox *cb_CopySluz = nullptr, *cb_CopySobst = nullptr;
    QLineEdit *edt_EGN = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
};

// Shows the dialog filled from the settings: 1 and the values entered on "Копирай",
// 2 on cancel (the settings unchanged).
int ExecutePrehvurlDialog(TPrehvurlSettings &Settings, QWidget *Parent = nullptr);
