#pragma once

#include <functional>

#include <QDialog>

#include "BulstatSettings.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The pickers the firm settings open beside their fields; a button whose picker is
// not given is not shown.
struct TBulstatPickers
{
    // The activity classifier of 2008 positioned on the code; true with the chosen code.
    std::function<bool(QWidget *parent, QString &code)> ChooseNkid;
    // The activity list of a year with the current row preselected; the chosen row,
    // 0 or less when none was chosen.
    std::function<int(QWidget *parent, int year, int current)> ChooseActivityRow;
    // The revenue agency's accounts of an office town written into the banks and the
    // recipients of the payment orders, for the year.
    std::function<void(QWidget *parent, int year, const QString &town)> EnterNapAccounts;
};

// The firm settings ("Настройка на фирмата"): the firm's name and town, identifier,
// address, post code, the revenue agency's office, telephone, activity code and rows,
// the representative and the flags. The dialog edits the values read on opening and
// hands them whole to SaveBulstatValues on "Запис"; a refused save keeps the dialog
// open with every entry.
class TBulstatForm : public QDialog
{
    Q_OBJECT
public:
    // Year: the year whose accounts "Банкови сметки" writes.
    TBulstatForm(int Year, TBulstatPickers Pickers, QWidget *parent = nullptr);

    // Shows the settings of the data module's firm; true when they were stored.
    static bool Execute(int Year, const TBulstatPickers &Pickers, QWidget *parent = nullptr);

    void SetValues(const TBulstatValues &Values);
    TBulstatValues Values() const;

    // "Запис": the save; on success the data module reads the name and town again and
    // the dialog closes, else the field of the refusal gets the focus.
    void btn_OKClick();
    // The cooperative box is enabled only for a cooperative row, else unchecked.
    void ApplyKoopRule();

    QLineEdit *ed_FirmName = nullptr;
    QLineEdit *ed_FirmTown = nullptr;
    QLineEdit *ed_Bulstat = nullptr;
    QPlainTextEdit *mem_Adres = nullptr;
    QLineEdit *ed_PostCode = nullptr;
    QLineEdit *ed_FRCPodrazdel = nullptr;
    QLineEdit *ed_Telefon = nullptr;
    QLineEdit *ed_NKID2008 = nullptr;
    QPushButton *btn_NKID = nullptr;
    QLineEdit *ed_PorN2010 = nullptr;
    QPushButton *btn_PorN2010 = nullptr;
    QLineEdit *ed_PorN2011 = nullptr;
    QPushButton *btn_PorN2011 = nullptr;
    QLineEdit *ed_MOL = nullptr;
    QLineEdit *ed_MOL_EGN = nullptr;
    QLineEdit *ed_MOL_Dluj = nullptr;
    QCheckBox *cb_Budget = nullptr;
    QCheckBox *cb_OsigKasa = nullptr;
    QCheckBox *cb_Koop = nullptr;
    QPushButton *btn_Smetki = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    void pickRow(QLineEdit *Field, int ListYear);
    QWidget *fieldOf(TBulstatField Field) const;

    int m_year;
    TBulstatPickers m_pickers;
    TFirmaInfo m_stored;
};
