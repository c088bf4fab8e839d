#pragma once

#include <functional>

#include <QDialog>

#include "DataSet.h"
#include "TFieldBinder.h"
#include "TUv62Info.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TQdDateEdit;
enum class TUv62Control;

struct TUv62PridPismInfo;

// The services the notification windows call: the classifier pickers, the printout
// of a stored notification (none: "Печат" is hidden) and the cover letter of a
// notification file with its counts (none: "Придружително писмо" is hidden).
struct TUv62FormServices {
    std::function<bool(int Year, qint32 &Code, QString &Name, qint32 &SubNumber, QWidget *parent)> ChooseNKPD;
    std::function<bool(bool Use2008, QString &Code, QString &Name, QWidget *parent)> ChooseNKID;
    std::function<bool(bool Use2008, QString &Code, QString &Name)> FindNKID;
    std::function<void(int UvedID, const QString &Bulstat, QWidget *parent)> PrintUv62;
    std::function<void(TUv62PridPismInfo &Counts, QWidget *parent)> PridPism;

    // The program's own.
    static TUv62FormServices Real();
};

// "Уведомление по чл. 62, ал. 4 от КТ": one notification (a dolmUv62 record) on a
// live query of its own. "Запис" checks and stores it and, for a form opened for a
// payroll row, links the row; closing it in any other way cancels what was not
// stored.
class TEnterUved62Form : public QDialog
{
    Q_OBJECT
public:
    explicit TEnterUved62Form(TUv62FormServices Services = TUv62FormServices::Real(), QWidget *parent = nullptr);
    ~TEnterUved62Form() override;

    // A new notification of the type (0 to 3) for the payroll row Row, shown modally;
    // true when it was stored with "Запис".
    static bool NewUved62ForRow(DataSet &Row, int TipDoc, QWidget *parent = nullptr);
    // An additional agreement (type 2) and a termination (type 3) for the row.
    static bool NewUved62DopSpor(DataSet &Row, QWidget *parent = nullptr);
    static bool NewUved62Prekr(DataSet &Row, QWidget *parent = nullptr);
    // The stored notification with that ID; raises EDolmException "Ненамерено
    // уведомление с номер <ID>" when there is none. True when it was stored again.
    static bool OpenUved62(int ID, QWidget *parent = nullptr);
    // The notification with that ID, or the one of the person and contract date
    // (see Uv62Reader.h).
    static void ReadUv62Info(int ID, TUv62Info &Info);
    static void FindUved62(const QString &EGN, const QDate &DogDate, TUv62Info &Info);

    // Prepares the form without showing it: a new notification for the row, or the
    // stored one (raising as OpenUved62 does).
    void StartNew(DataSet &Row, int TipDoc);
    void StartOpen(int ID);

    // The classifier year of the dates shown (2008 or 2009).
    int ClassifierYear() const;
    // The checks before storing or printing: the first failure is warned about, its
    // control gets the focus and the result is false.
    bool CheckInput();

    DataSet &Uv62() { return m_uv62; }
    QComboBox *KodKorBox() const { return cb_KodKor; }
    QComboBox *TipDocBox() const { return cb_TipDoc; }
    QComboBox *DogOsnovBox() const { return cb_DogOsnov; }
    QRadioButton *EgnButton() const { return rb_EGN; }
    QRadioButton *Ln4Button() const { return rb_LN4; }
    QLineEdit *EgnEdit() const { return edt_EGN; }
    QLineEdit *FirstNameEdit() const { return edt_FirstName; }
    QLineEdit *SurNameEdit() const { return edt_SurName; }
    QLineEdit *FamilyEdit() const { return edt_Family; }
    QLineEdit *DogNomerEdit() const { return edt_DogNomer; }
    TQdDateEdit *DogDateEdit() const { return de_DogDate; }
    QLineEdit *DogVuznagrEdit() const { return edt_DogVuznagr; }
    TQdDateEdit *DogSrokEdit() const { return de_DogSrok; }
    QLineEdit *ImeDlujEdit() const { return edt_ImeDluj; }
    QLineEdit *NkpdEdit() const { return edt_ID_NKPD; }
    QLineEdit *ImeDeinostEdit() const { return edt_ImeDeinost; }
    QLineEdit *NkidEdit() const { return edt_ID_NKID; }
    TQdDateEdit *DateEndEdit() const { return de_DateEnd; }
    QCheckBox *IzpratenoBox() const { return cb_Izprateno; }
    QPushButton *NkpdButton() const { return btn_NKPD; }
    QPushButton *NkpdClearButton() const { return btn_NKPDClear; }
    QPushButton *NkidButton() const { return btn_NKID; }
    QPushButton *NkidClearButton() const { return btn_NKIDClear; }
    QPushButton *SaveButton() const { return btn_Save; }
    QPushButton *CancelButton() const { return btn_Cancel; }
    QPushButton *PrintButton() const { return btn_Print; }
    QPushButton *TrDogButton() const { return btn_TrDog; }

    void done(int result) override;

private:
    void buildControls();
    void showRecord();
    void editStored();
    QWidget *controlOf(TUv62Control control) const;
    void egnLeft();
    void tipDocChosen();
    void chooseNkpd();
    void chooseNkid();
    void clearFields(const char *code, const char *name);
    bool store();
    void saveClick();
    void printClick();
    void trDogClick();

    TUv62FormServices m_services;
    DataSet m_uv62;
    TFieldBinder m_binder;
    DataSet *m_row = nullptr;

    QComboBox *cb_KodKor = nullptr;
    QComboBox *cb_TipDoc = nullptr;
    QComboBox *cb_DogOsnov = nullptr;
    QRadioButton *rb_EGN = nullptr;
    QRadioButton *rb_LN4 = nullptr;
    QLineEdit *edt_EGN = nullptr;
    QLineEdit *edt_FirstName = nullptr;
    QLineEdit *edt_SurName = nullptr;
    QLineEdit *edt_Family = nullptr;
    QLineEdit *edt_DogNomer = nullptr;
    TQdDateEdit *de_DogDate = nullptr;
    QLineEdit *edt_DogVuznagr = nullptr;
    TQdDateEdit *de_DogSrok = nullptr;
    QLineEdit *edt_ImeDluj = nullptr;
    QLineEdit *edt_ID_NKPD = nullptr;
    QLineEdit *edt_ImeDeinost = nullptr;
    QLineEdit *edt_ID_NKID = nullptr;
    TQdDateEdit *de_DateEnd = nullptr;
    QCheckBox *cb_Izprateno = nullptr;
    QPushButton *btn_NKPD = nullptr;
    QPushButton *btn_NKPDClear = nullptr;
    QPushButton *btn_NKID = nullptr;
    QPushButton *btn_NKIDClear = nullptr;
    QPushButton *btn_Save = nullptr;
    QPushButton *btn_Cancel = nullptr;
    QPushButton *btn_Print = nullptr;
    QPushButton *btn_TrDog = nullptr;
};
