#pragma once

#include <functional>

#include <QWidget>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TFieldBinder;
class TQdDateEdit;

// The page "ExtVedom" of the information bar: the address data of declaration 1 of
// the sheet's current row, bound to its fields. The birth date and the sex show only
// for a foreigner. The region box holds the region's number in the list of regions
// while it has the focus and its name otherwise: leaving it with a region's number
// stores that region, leaving it empty empties the region, and any other number is
// refused with a warning, the region kept.
class TInfoPageExtVedom : public QWidget
{
    Q_OBJECT
public:
    TInfoPageExtVedom(DataSet &vedom, QWidget *parent = nullptr);
    ~TInfoPageExtVedom() override;

    // Shows the row (after the defaults were applied to it).
    void ShowRow();

    // The region picker behind the button "..." beside the region box: given the
    // region's name, it returns true with the chosen one. The button shows once a
    // picker is set.
    using OblastChooser = std::function<bool(QWidget *parent, QString &name)>;
    void SetOblastChooser(OblastChooser chooser);
    // The button's click: a chosen region goes into Oblast as if its number had been
    // typed and the box left, and the focus moves to the town box. True when chosen.
    bool ChooseOblast();

    QLineEdit *edt_Familia = nullptr;
    QLineEdit *edt_Iniciali = nullptr;
    QLineEdit *edt_PostCode = nullptr;
    QLabel *lbl_DataRazdane = nullptr;
    TQdDateEdit *dtp_DataRazdane = nullptr;
    QLabel *lbl_Pol = nullptr;
    QComboBox *cb_Pol = nullptr;
    QCheckBox *cb_IsLN4 = nullptr;
    QLineEdit *edt_Oblast = nullptr;
    QToolButton *btn_Oblast = nullptr;
    QLineEdit *edt_Naseleno = nullptr;
    QLineEdit *edt_Adres = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showForeigner();
    void oblastEntered();
    void oblastLeft();

    DataSet &m_vedom;
    TFieldBinder *m_binder = nullptr;
    OblastChooser m_oblastChooser;
};
