#pragma once

#include <memory>

#include <QWidget>

#include "TPersonPane.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFieldBinder;
class TQdDateEdit;
class TOblastEditFilter;

// The pane "Данни за дискета за ФРЦ": the declaration data of the current payroll row
// (family name, initials, post code, region, town, address, a foreigner's birth date
// and sex, and by year the number of uninsured family members or the qualification
// group and the activity code), edited in the row. Storing the row is left to the
// main window. A plain widget, kept current by RefreshExtVedomPane while visible.
class Tpane_ExtVedom : public QWidget, public TPersonPane
{
    Q_OBJECT
public:
    explicit Tpane_ExtVedom(QWidget *parent = nullptr);
    ~Tpane_ExtVedom() override;

    // Binds the fields to the payroll rows (not owned; they outlive the pane or are
    // replaced first).
    void SetDataset(DataSet *Dataset);
    DataSet *Dataset() const { return m_dataset; }
    // The year and month of the uninsured-members window; the year also chooses the
    // fields: the members' count before 2003, the qualification group and the
    // activity code from 2003.
    void SetGodina(qint16 Year);
    void SetMesec(qint16 Month);
    qint16 Godina() const { return m_godina; }
    qint16 Mesec() const { return m_mesec; }
    // Shows or hides the foreigner's birth date and sex.
    void ShowLn4Fields(bool Visible);
    // Shows the row's sex in the list ("Мъж" for a true LN4_Pol, "Жена" otherwise).
    void ShowPol();
    // Follows the sheet's current row while visible (RefreshExtVedomPane).
    void Refresh() override;

    void btn_OblastClick();   // the region picker
    void btn_IkonDClick();    // the 2003 activity classifier
    void btn_NeosClick();     // "Смяна на броя"
    void cmb_PolChange(int Index);

    QLineEdit *ed_Familia = nullptr;
    QLineEdit *ed_Iniciali = nullptr;
    QLineEdit *ed_PostCode = nullptr;
    QLineEdit *ed_Oblast = nullptr;
    QPushButton *btn_Oblast = nullptr;
    QLineEdit *ed_Naseleno = nullptr;
    QPlainTextEdit *ed_Adres = nullptr;
    QCheckBox *cb_IsLN4 = nullptr;
    QLabel *lbl_DataRazdane = nullptr;
    TQdDateEdit *ed_DataRazdane = nullptr;
    QLabel *lbl_Pol = nullptr;
    QComboBox *cmb_Pol = nullptr;
    QLabel *lbl_BroiNeosig = nullptr;
    QLineEdit *ed_BroiNeosig = nullptr;
    QPushButton *btn_Neos = nullptr;
    QLabel *lbl_KvaGr = nullptr;
    QLineEdit *ed_KvaGr = nullptr;
    QLabel *lbl_IkonD = nullptr;
    QLineEdit *ed_IkonD = nullptr;
    QPushButton *btn_IkonD = nullptr;
    TOblastEditFilter *OblastFilter = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rowChanged();
    bool hasRow() const;
    // The address box (several lines) shows the row's Adres; what the user types is
    // written at once.
    void showAdres();
    void adresEdited();

    DataSet *m_dataset = nullptr;
    std::unique_ptr<TFieldBinder> m_binder;
    qint16 m_godina = 0;
    qint16 m_mesec = 0;
    bool m_showingAdres = false;
};
