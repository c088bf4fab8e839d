#pragma once

#include <QDialog>

#include "PlatejniPrintSettings.h"
#include "TGraphFaktur.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// "Изберете принтер": the clerk picks the layout of the payment orders. The only
// mode offered is the graphic order. The installed printers (preset to the saved
// one) and the no-shading flag are held without being shown; "Печат" takes the
// printer entry as it is, or keeps the saved name when no printer is installed.
class TPlatPrintForm : public QDialog
{
    Q_OBJECT

public:
    TPlatPrintForm(const TPlatejniPrintSettings &Settings, QWidget *parent = nullptr);

    // The settings as "Печат" leaves them and the layout chosen.
    TPlatejniPrintSettings Settings() const;
    TPlatLayout Layout() const;

    // Shows the dialog; on "Печат" updates the settings and the layout and gives true.
    static bool Execute(QWidget *Parent, TPlatejniPrintSettings &Settings, TPlatLayout &Layout);

    QComboBox *Printers() const { return m_printers; }
    QRadioButton *LayoutButton(TPlatLayout Layout) const;

private:
    TPlatejniPrintSettings m_settings;
    QComboBox *m_printers;
    QCheckBox *m_noHighlight;
    QRadioButton *m_twoSame;
    QRadioButton *m_twoDifferent;
    QRadioButton *m_onePerPage;
};
