#pragma once

#include <QDialog>

#include "TFieldBinder.h"

class DataSet;
class QCheckBox;
class QComboBox;
class TQdDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TOblastEditFilter;

// "Изпълнител": the editor of one performer row of a dataset over dolmNom. "Добре"
// checks the row and posts it; closing otherwise cancels its changes.
class TEditIzpulnitelForm : public QDialog
{
    Q_OBJECT
public:
    TEditIzpulnitelForm(DataSet &Rows, QWidget *parent = nullptr);
    ~TEditIzpulnitelForm() override;

    // A new performer appended to the dataset; true when saved.
    static bool NewIzpulnitel(DataSet &Rows, QWidget *parent = nullptr);
    // The dataset's current performer; true when saved.
    static bool EditIzpulnitel(DataSet &Rows, QWidget *parent = nullptr);

    // The editing widget of a dolmNom field; nullptr for none.
    QWidget *FieldWidget(const QString &fieldName) const;
    QRadioButton *EgnButton() const { return rb_EGN; }
    QRadioButton *Ln4Button() const { return rb_LN4; }
    QComboBox *PolBox() const { return cmb_Pol; }
    QComboBox *TypeOsigBox() const { return cmb_TypeOsig; }
    QCheckBox *InvBox() const { return chk_Inv; }
    // The region picker button beside the region box.
    QPushButton *OblastButton() const { return btn_Oblast; }

    void done(int result) override;

private:
    // The controls that are no bound fields, from the row.
    void loadControls();
    // The same controls written back to the row.
    void writeControls();
    void showForeignerFields();
    void egnClicked();
    bool save();

    DataSet &m_rows;
    TFieldBinder m_binder;
    QLineEdit *edt_ID = nullptr;
    QLineEdit *edt_Ime = nullptr;
    QLineEdit *edt_Prezime = nullptr;
    QLineEdit *edt_Familia = nullptr;
    QRadioButton *rb_EGN = nullptr;
    QRadioButton *rb_LN4 = nullptr;
    QLineEdit *edt_EGN = nullptr;
    QLabel *lbl_DataRazdane = nullptr;
    TQdDateEdit *edt_DataRazdane = nullptr;
    QLabel *lbl_Pol = nullptr;
    QComboBox *cmb_Pol = nullptr;
    QLineEdit *edt_Li4naK = nullptr;
    TQdDateEdit *edt_Li4naKData = nullptr;
    QLineEdit *edt_Li4naKIzdOt = nullptr;
    QLineEdit *edt_Oblast = nullptr;
    QPushButton *btn_Oblast = nullptr;
    TOblastEditFilter *m_oblastFilter = nullptr;
    QLineEdit *edt_Naseleno = nullptr;
    QLineEdit *edt_PostCode = nullptr;
    QLineEdit *edt_Adres = nullptr;
    QComboBox *cmb_TypeOsig = nullptr;
    QCheckBox *chk_Inv = nullptr;
};
