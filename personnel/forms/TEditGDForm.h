#pragma once

#include <QDate>
#include <QDialog>

#include "TFieldBinder.h"
#include "TGDMonths.h"

class DataSet;
class QComboBox;
class TQdDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TGDMonthsModel;

// The editor of a civil contract of the contract list: the contract's fields and one
// part per calendar month of its period. The months are edited in memory; only
// "Запис" writes, the months and the contract together. "Отказ" writes nothing.
class TEditGDForm : public QDialog
{
    Q_OBJECT
public:
    TEditGDForm(DataSet &List, QWidget *parent = nullptr);
    ~TEditGDForm() override;

    // A new contract in the list for the month (its first day); true when saved.
    static bool NewGD(DataSet &List, const QDate &MonthDate, QWidget *parent = nullptr);
    // The list's current contract; true when saved.
    static bool EditGD(DataSet &List, QWidget *parent = nullptr);
    // The highest number of the year plus 1.
    static int NextGDNomer(int Year);
    static bool GDNomerExists(int Number, int Year);

    // Lays the months out for the dates entered (the grid is closed while a date is
    // missing or refused); with messages, a refused period is answered.
    void RefreshMonths(bool Messages);
    // The checks of "Запис"; a failure is shown and takes the focus to its field.
    bool ValidateGD();
    // The month rows' checks alone.
    bool ValidateMonths();

    TGDMonths &Months() { return m_months; }
    TGDMonthsModel *MonthsModel() const { return m_monthsModel; }
    QTableView *MonthsGrid() const { return grd_Mesec; }
    QTabWidget *Pages() const { return m_pages; }
    QWidget *FieldWidget(const QString &fieldName) const;
    QPushButton *ChooseButton() const { return btn_Izbor; }
    QPushButton *SaveButton() const { return btn_Zapis; }
    QPushButton *CancelButton() const { return btn_Otkaz; }
    QComboBox *OtdelBox() const { return cmb_Otdel; }
    QLabel *SumaLabel() const { return lbl_Suma; }
    QLabel *Obl4astLabel() const { return lbl_Obl4ast; }

    void done(int result) override;

private:
    void start(bool isNew, int year, int month);
    void fillDepartments();
    void chooseIzpulnitel();
    void izpIdLeft();
    void nomerLeft();
    void takeIzpulnitel(int id);
    void showTotals();
    void focusField(const QString &fieldName);
    bool save();

    DataSet &m_list;
    TFieldBinder m_binder;
    TGDMonths m_months;
    TGDMonthsModel *m_monthsModel = nullptr;
    bool m_isNew = false;
    int m_year = 0;
    int m_month = 0;
    int m_oldGodina = 0;
    int m_oldNomer = 0;
    bool m_inv = false;
    int m_izpId = 0; // the performer shown

    bool m_gridOpen = false;

    QLineEdit *edt_IzpID = nullptr;
    QPushButton *btn_Izbor = nullptr;
    QLineEdit *edt_IzpIme = nullptr;
    QLineEdit *edt_Nomer = nullptr;
    TQdDateEdit *edt_Data = nullptr;
    TQdDateEdit *edt_DataKrai = nullptr;
    QLineEdit *edt_Miasto = nullptr;
    QComboBox *cmb_Otdel = nullptr;
    QLabel *lbl_Suma = nullptr;
    QLabel *lbl_Obl4ast = nullptr;
    QTabWidget *m_pages = nullptr;
    QWidget *tab_Sumi = nullptr;
    QWidget *tab_Predmet = nullptr;
    QComboBox *cmb_Proc = nullptr;
    QLabel *lbl_TotalSuma = nullptr;
    QLabel *lbl_TotalObl4ast = nullptr;
    QTableView *grd_Mesec = nullptr;
    QLineEdit *edt_Predmet = nullptr;
    QLineEdit *edt_ZadVuzl = nullptr;
    QLineEdit *edt_ZadIzp = nullptr;
    QPushButton *btn_Zapis = nullptr;
    QPushButton *btn_Otkaz = nullptr;
};
