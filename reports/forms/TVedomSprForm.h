#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TPeriodBoxCheck;

// Справка "Ведомост": the period, the variant, the options and the department of the
// monthly payroll sheet. The month and year boxes check their value when they are
// left; a bad value is answered with a warning, the previous value comes back and the
// box keeps the focus. The department list and the ini file are those of the data
// module. The box of the self-insured part shows only while that part is installed
// (PrintSobstVedomost). "Без ЕГН-та" is kept in [Options] VedomNoEGN of "dolm.ini",
// written back whenever the dialog closes.
class TVedomSprForm : public QDialog
{
    Q_OBJECT
public:
    explicit TVedomSprForm(QWidget *parent = nullptr);
    ~TVedomSprForm() override;

    // Store the value and show it in its box.
    void SetGodina(int Year);
    void SetMesec(int Month);

    // The period; after "Добре", the choices of the boxes.
    int Godina() const { return m_godina; }
    int Mesec() const { return m_mesec; }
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

    // "Добре" first checks the box last entered; a bad value keeps the window open.
    void done(int result) override;

    QLineEdit *edt_Mesec = nullptr;
    QLineEdit *edt_Godina = nullptr;
    QRadioButton *rb1 = nullptr;
    QRadioButton *rb2 = nullptr;
    QRadioButton *rb3 = nullptr;
    QCheckBox *cb_ShowNulls = nullptr;
    QCheckBox *cb_VedSobst = nullptr;
    QCheckBox *cb_NoEGN = nullptr;
    QCheckBox *cb_RowSpace = nullptr;
    QCheckBox *cb_SumRows = nullptr;
    QComboBox *cb_Otdeli = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct OtdelItem {
        int ID = 0;
        QString Ime;
    };

    void fillOtdeli();
    void takeChoices();
    // The box's value stored, or the warning and the stored value back; false then.
    bool checkMesec();
    bool checkGodina();

    int m_godina = 0;
    int m_mesec = 0;
    int m_variant = 1;
    bool m_sumRows = false;
    bool m_showNulls = false;
    bool m_vedSobst = false;
    bool m_rowSpace = false;
    bool m_noEGN = false;
    int m_otdel = 0;
    QList<OtdelItem> m_otdeli;
    TPeriodBoxCheck *m_boxCheck = nullptr;
    QLabel *lbl_ShowNulls = nullptr;
    QLabel *lbl_VedSobst = nullptr;
};
